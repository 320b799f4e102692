#include "home/KTPracticeViewController.h"

#include "platform/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(KTPracticeViewController);
