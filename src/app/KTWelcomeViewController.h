#pragma once
#include "platform/views/IntroPagesView.h"
#include "platform/navigation/ViewController.h"

#include <functional>

// The welcome pages of the first launch: three full-screen pictures; when the user has gone
// through them, handleWelcome runs.
class KTWelcomeViewController : public ui::ViewController, public ui::IntroPagesViewDelegate {
    Q_OBJECT
public:
    using ui::ViewController::ViewController;

    std::function<void()> handleWelcome() const { return handleWelcome_; }
    void setHandleWelcome(std::function<void()> handle) { handleWelcome_ = std::move(handle); }

    void viewDidLoad() override;
    bool prefersLightStatusBar() const override { return true; }
    bool prefersStatusBarHidden() const override { return false; }

    void introDidFinish(ui::IntroPagesView* introView) override;

    // The pages' view while it is on screen.
    ui::IntroPagesView* introView() const { return introView_; }

private:
    std::function<void()> handleWelcome_;
    QPointer<ui::IntroPagesView> introView_;
};
