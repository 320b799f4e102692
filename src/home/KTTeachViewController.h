#pragma once
#include "home/BannerSectionScreen.h"

// The coach's section page: the banner and buttons that open their screens by segues.
class KTTeachViewController : public BannerSectionScreen {
    Q_OBJECT
};
