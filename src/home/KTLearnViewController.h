#pragma once
#include "home/KTBannerPageViewController.h"

// The learner's section page: the banner, the booking and booking-history buttons.
class KTLearnViewController : public KTBannerPageViewController {
    Q_OBJECT
public:
    void buttonClicked(ui::View* sender) override;
};
