#include "home/KTBannerPageViewController.h"

#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"

KTBannerPageViewController::KTBannerPageViewController()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTBannerPageViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    scrolCus_ = outlet<ui::BannerCarousel>(QStringLiteral("scrolCus"));
    view_Middle_ = outlet<ui::View>(QStringLiteral("view_Middle"));
    imgV_Bottom_ = outlet<ui::ImageView>(QStringLiteral("imgV_Bottom"));
    if (ui::Screen::main().bounds().height < 500)
        KTBannerHelper::moveBottomToFoot(imgV_Bottom_);
    KTBannerHelper::fillBanner(this, scrolCus_, KTBannerHelper::Rule::CacheFirst);
}

void KTBannerPageViewController::buttonClicked(ui::View* sender)
{
    // The page's other buttons open their screens by segues of the scene.
    if (sender && sender->tag() == 19911022 && navigationController())
        navigationController()->popViewController(true);
}
