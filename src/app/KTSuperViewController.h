#pragma once
#include "platform/navigation/ViewController.h"

// The base of every screen but the welcome pages: a black strip under the status bar, whose
// text is light. Subclasses that load their own view run this load first.
class KTSuperViewController : public ui::ViewController {
    Q_OBJECT
public:
    using ui::ViewController::ViewController;

    void viewDidLoad() override;
    bool prefersLightStatusBar() const override { return true; }
    bool prefersStatusBarHidden() const override { return false; }

    // The strip's height in points.
    static constexpr float kStatusBarHeight = 20;
};
