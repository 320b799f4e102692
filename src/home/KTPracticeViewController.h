#pragma once
#include "home/BannerSectionScreen.h"

// The theory-practice section page: the banner and buttons that open their screens by segues.
class KTPracticeViewController : public BannerSectionScreen {
    Q_OBJECT
};
