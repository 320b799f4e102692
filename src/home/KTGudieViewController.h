#pragma once
#include "home/BannerSectionScreen.h"

// The learner's guide: the banner and five section buttons (tags 19911023 to 19911027), each
// opening the list of its section's articles. Reached without sign-in.
class KTGudieViewController : public BannerSectionScreen {
    Q_OBJECT
public:
    void buttonClicked(ui::View* sender) override;
    void prepareForSegue(ui::StoryboardSegue& segue, QObject* sender) override;
};
