#pragma once
#include "app/KTSuperViewController.h"

#include "platform/BannerCarousel.h"
#include "platform/ImageView.h"

#include <QPointer>

namespace ui {
class BannerCarousel;
class ImageView;
class View;
}  // namespace ui

class KTLearnViewController : public KTSuperViewController {
    Q_OBJECT
public:
    KTLearnViewController();

    void viewDidLoad() override;
    void buttonClicked(ui::View* sender);

    ui::BannerCarousel* scrolCus() const { return scrolCus_; }

private:
    QPointer<ui::BannerCarousel> scrolCus_;
    QPointer<ui::View> view_Middle_;
    QPointer<ui::ImageView> imgV_Bottom_;
};
