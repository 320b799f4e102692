#include "home/KTPracticeViewController.h"

#include "home/KTBannerHelper.h"
#include "platform/BannerCarousel.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

UI_REGISTER_VIEW_CONTROLLER(KTPracticeViewController);

KTPracticeViewController::KTPracticeViewController()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTPracticeViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    scrolCus_ = outlet<ui::BannerCarousel>(QStringLiteral("scrolCus"));
    view_Middle_ = outlet<ui::View>(QStringLiteral("view_Middle"));
    imgV_Bottom_ = outlet<ui::ImageView>(QStringLiteral("imgV_Bottom"));
    if (ui::Screen::main().bounds().height < 500)
        KTBannerHelper::moveBottomToFoot(imgV_Bottom_);
    KTBannerHelper::fillBanner(this, scrolCus_, KTBannerHelper::Rule::CacheFirst);
}

void KTPracticeViewController::buttonClicked(ui::View* sender)
{
    // The other buttons of the page open their screens by segues of the scene.
    if (sender && sender->tag() == 19911022 && navigationController())
        navigationController()->popViewController(true);
}
