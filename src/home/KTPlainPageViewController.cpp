#include "home/KTPlainPageViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(KTPlainPageViewController);

// The back button runs the base screen's "backClicked" action.
KTPlainPageViewController::KTPlainPageViewController() = default;
