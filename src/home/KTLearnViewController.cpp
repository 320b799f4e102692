#include "home/KTLearnViewController.h"

#include "home/KTBannerHelper.h"
#include "platform/BannerCarousel.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

UI_REGISTER_VIEW_CONTROLLER(KTLearnViewController);

KTLearnViewController::KTLearnViewController()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTLearnViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    scrolCus_ = outlet<ui::BannerCarousel>(QStringLiteral("scrolCus"));
    view_Middle_ = outlet<ui::View>(QStringLiteral("view_Middle"));
    imgV_Bottom_ = outlet<ui::ImageView>(QStringLiteral("imgV_Bottom"));
    if (ui::Screen::main().bounds().height < 500)
        KTBannerHelper::moveBottomToFoot(imgV_Bottom_);
    KTBannerHelper::fillBanner(this, scrolCus_, KTBannerHelper::Rule::CacheFirst);
}

void KTLearnViewController::buttonClicked(ui::View* sender)
{
    switch (sender ? sender->tag() : 0) {
    case 19911022:
        if (navigationController())
            navigationController()->popViewController(true);
        break;
    case 19911023:
        performSegue(QStringLiteral("SEGUE_PUSH_LearnOrder"), sender);
        break;
    case 19911024:
        performSegue(QStringLiteral("SEGUE_PUSH_OrderHistory"), sender);
        break;
    default:
        break;
    }
}
