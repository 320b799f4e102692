#pragma once
#include "platform/views/View.h"

#include <QPointer>
#include <functional>
#include <vector>

namespace ui {

class ViewController;

// The phone's one window, as large as the main screen. Screens fill it; presented screens
// lie above them, and alerts and the progress overlay above everything.
class Window : public View {
    Q_OBJECT
public:
    Window();
    ~Window() override;

    static Window* keyWindow();
    void makeKeyAndVisible();

    // Runs `task` on a later turn of the event loop once the key window has painted its first
    // frame (at once on the next turn when it has, or when there is no key window), for work a
    // launch need not do before the user sees the first screen. A task waiting for a window
    // that goes first is dropped.
    static void afterFirstFrame(std::function<void()> task);

    ViewController* rootViewController() const;
    void setRootViewController(ViewController* controller);

    // Presented screens' views are stacked above the root screen's view.
    void addPresentedView(View* view);
    // Alerts, menus and the progress overlay: always on top of every screen.
    void addOverlay(View* view);
    void raiseOverlays();
    // Fits the window to the main screen again (after a test changes the screen size).
    void fitToScreen();

protected:
    bool event(QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    QPointer<ViewController> root_;
    QList<QPointer<View>> overlays_;
    bool firstFramePainted_ = false;
    std::vector<std::function<void()>> afterFirstFrame_;
};

}  // namespace ui
