#include "home/KTPlainPageViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"

UI_REGISTER_VIEW_CONTROLLER(KTPlainPageViewController);

KTPlainPageViewController::KTPlainPageViewController()
{
    registerAction(QStringLiteral("backClicked"), [this](ui::View*) {
        if (navigationController())
            navigationController()->popViewController(true);
    });
}
