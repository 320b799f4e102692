#include "home/KTTeachViewController.h"

#include "platform/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(KTTeachViewController);
