#include "home/KTPlainPageViewController.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/navigation/NavigationController.h"

UI_REGISTER_VIEW_CONTROLLER(KTPlainPageViewController);

KTPlainPageViewController::KTPlainPageViewController()
{
    registerAction(QStringLiteral("backClicked"), [this](ui::View*) {
        if (navigationController())
            navigationController()->popViewController(true);
    });
}
