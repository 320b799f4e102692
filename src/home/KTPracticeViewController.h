#pragma once
#include "home/KTBannerPageViewController.h"

// The theory-practice section page: the banner and buttons that open their screens by segues.
class KTPracticeViewController : public KTBannerPageViewController {
    Q_OBJECT
};
