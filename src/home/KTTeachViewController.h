#pragma once
#include "home/KTBannerPageViewController.h"

// The coach's section page: the banner and buttons that open their screens by segues.
class KTTeachViewController : public KTBannerPageViewController {
    Q_OBJECT
};
