#include "account/KTForgetViewController.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/navigation/NavigationController.h"

UI_REGISTER_VIEW_CONTROLLER(KTForgetViewController);

KTForgetViewController::KTForgetViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTForgetViewController::buttonClicked(ui::View* sender)
{
    if (sender && sender->tag() == kTagBack && navigationController())
        navigationController()->popViewController(true);
}
