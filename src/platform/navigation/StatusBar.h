#pragma once
#include "platform/views/View.h"

#include <memory>

namespace ui {

class Timer;
class ViewController;
class Window;

// The phone's status bar, drawn over the top 20 points of the window: signal, time and
// battery, in light or dark text, or nothing at all, as the screen on top prefers
// (ViewController::prefersLightStatusBar and prefersStatusBarHidden). It lies above every
// screen and below alerts and the progress overlay, and touches go through it.
class StatusBar : public View {
    Q_OBJECT
public:
    static constexpr float kHeight = 20;

    explicit StatusBar(Window* window);
    ~StatusBar() override;

    // The bar of the window, or nullptr.
    static StatusBar* of(const Window* window);
    // The screen whose preferences the bar follows: the window's root screen, then the screen
    // presented last, then down each container to the screen it shows.
    static ViewController* topScreen(const Window* window);
    // Reads the top screen's preferences again (after screens appeared or disappeared).
    static void setNeedsAppearanceUpdate(const Window* window);

    bool isLight() const { return light_; }
    void updateAppearance();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Window* window_;
    bool light_ = false;
    // Redraws the time as each minute begins.
    std::unique_ptr<Timer> minutes_;
};

}  // namespace ui
