#include "home/KTLearnViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(KTLearnViewController);

void KTLearnViewController::buttonClicked(ui::View* sender)
{
    switch (sender ? sender->tag() : 0) {
    case 19911023:
        performSegue(QStringLiteral("SEGUE_PUSH_LearnOrder"), sender);
        break;
    case 19911024:
        performSegue(QStringLiteral("SEGUE_PUSH_OrderHistory"), sender);
        break;
    default:
        BannerSectionScreen::buttonClicked(sender);
        break;
    }
}
