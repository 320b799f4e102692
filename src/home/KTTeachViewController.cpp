#include "home/KTTeachViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(KTTeachViewController);
