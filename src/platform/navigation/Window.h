#pragma once
#include "platform/views/View.h"

#include <QPointer>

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
    void childEvent(QChildEvent* event) override;

private:
    QPointer<ViewController> root_;
    QList<QPointer<View>> overlays_;
};

}  // namespace ui
