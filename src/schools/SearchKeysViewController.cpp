#include "schools/SearchKeysViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(SearchKeysViewController);

SearchKeysViewController::SearchKeysViewController(QObject* parent) : KTSuperViewController(parent) {}
