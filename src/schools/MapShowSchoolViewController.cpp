#include "schools/MapShowSchoolViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(MapShowSchoolViewController);
