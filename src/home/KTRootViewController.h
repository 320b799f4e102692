#pragma once
#include "app/KTSuperViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/Geometry.h"

#include "platform/views/BannerCarousel.h"
#include "platform/views/ImageView.h"

#include <QPointer>

namespace ui {
class BannerCarousel;
class ImageView;
class View;
}  // namespace ui

// The first screen: the banner, the section buttons laid out by sign-in state and role, the
// automatic sign-in of a remembered user, and the user menu.
class KTRootViewController : public KTSuperViewController, public ui::AlertViewDelegate {
    Q_OBJECT
public:
    KTRootViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void flashViewStatus();
    void flashViewScroll();
    void buttonClicked(ui::View* sender);
    void menuList();
    // The user menu's version-update item: asks the application store for its newest version.
    void checkVersion();

    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

    ui::View* view_Middle() const { return view_Middle_; }
    ui::ImageView* imgV_Bottom() const { return imgV_Bottom_; }
    ui::BannerCarousel* scrolCus() const { return scrolCus_; }

    static constexpr int kMenuTag = 19911022;
    static constexpr int kGuideTag = 19911023;
    static constexpr int kPracticeTag = 19911024;
    static constexpr int kLearnTag = 19911025;
    static constexpr int kTeachTag = 19911026;
    static constexpr int kNotificationTag = 19911027;
    static constexpr int kLabelOffset = 19981025 - 19911025;  // label tag = button tag + this
    static constexpr int kStoreAlertTag = 19951023;

private:
    void presentLogin();
    void signOutAndPresentLogin();

    QPointer<ui::View> view_Middle_;
    QPointer<ui::ImageView> imgV_Bottom_;
    QPointer<ui::BannerCarousel> scrolCus_;
    ui::Rect rect_btnLearn, rect_labLearn, rect_btnTeach, rect_labTeach, rect_btnNotification, rect_labNotification;
};
