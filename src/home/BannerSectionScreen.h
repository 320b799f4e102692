#pragma once
#include "app/KTSuperViewController.h"
#include "home/BannerHelper.h"

#include "platform/views/BannerCarousel.h"
#include "platform/views/ImageView.h"

#include <QPointer>

namespace ui {
class View;
}  // namespace ui

// A section page with the banner on top: the practice, teach and learn pages. At load it
// takes its outlets, puts the bottom picture on the foot of a short screen and fills the
// banner cache-first; its back button (tag 19911022) pops it.
class BannerSectionScreen : public KTSuperViewController {
    Q_OBJECT
public:
    BannerSectionScreen();

    void viewDidLoad() override;
    virtual void buttonClicked(ui::View* sender);

    ui::BannerCarousel* scrolCus() const { return scrolCus_; }

protected:
    QPointer<ui::BannerCarousel> scrolCus_;
    QPointer<ui::View> view_Middle_;
    QPointer<ui::ImageView> imgV_Bottom_;
};
