#include "home/BannerSectionScreen.h"


BannerSectionScreen::BannerSectionScreen()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void BannerSectionScreen::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    scrolCus_ = outlet<ui::BannerCarousel>(QStringLiteral("scrolCus"));
    view_Middle_ = outlet<ui::View>(QStringLiteral("view_Middle"));
    imgV_Bottom_ = outlet<ui::ImageView>(QStringLiteral("imgV_Bottom"));
    if (isShortScreen())
        moveToFoot(imgV_Bottom_);
    BannerHelper::fillBanner(this, scrolCus_, BannerHelper::Rule::CacheFirst);
}

void BannerSectionScreen::buttonClicked(ui::View* sender)
{
    // The page's other buttons open their screens by segues of the scene.
    popOnBackButton(sender);
}
