#pragma once
#include "home/BannerSectionScreen.h"

// The learner's section page: the banner, the booking and booking-history buttons.
class KTLearnViewController : public BannerSectionScreen {
    Q_OBJECT
public:
    void buttonClicked(ui::View* sender) override;
};
