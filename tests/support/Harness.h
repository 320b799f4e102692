#pragma once
// Test harness: drive screens the way a user does and look at what the user sees.
#include "platform/views/Geometry.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

class QWidget;

namespace ui {
class View;
class Window;
class ViewController;
class AlertView;
}  // namespace ui

namespace ui::test {

// Called before the application object exists: a private home folder for the process.
void prepareProcess();

// A clean phone for each test: fresh home folder, defaults, clock (manual), overlay and
// alerts, and a shown window of the main screen's size.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ui::Window* window() const { return window_; }
    // Makes the controller the window's root (appear calls run) and returns it.
    ui::ViewController* showRoot(ui::ViewController* controller);

private:
    ui::Window* window_ = nullptr;
};

// Lets queued events (deferred deletes, posted events) run.
void processEvents();
// Spins the event loop until the condition holds or the time runs out (real time, for
// network round trips); returns the condition's last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Advances the manual clock and runs what falls due.
void advance(qint64 ms);

// A still tap at the view's centre, delivered through the window as a finger would: whatever
// lies on top at that point (a mask, an alert) receives it.
void tap(ui::View* view);
void tapAt(ui::Window* window, ui::Point point);
// Finds the view with the tag under root and taps it; fails the test when there is none.
void tapTag(ui::View* root, int tag);
// Touch down on the view, move the finger by (dx, dy), lift it.
void dragTap(ui::View* view, float dx, float dy);
// Types text into the focused line or text edit under the widget, by input-method commits
// (works for Chinese text).
void typeInto(QWidget* editor, const QString& text);

// The newest alert on screen, or nullptr.
ui::AlertView* topAlert();
// Presses the alert button with this title on the newest alert; fails the test when none.
void pressAlertButton(const QString& title);

// Saves a picture of the window under build/test-output/screenshots/<name>.png; returns the path.
QString screenshot(ui::Window* window, const QString& name);
QString outputDir();

}  // namespace ui::test

// Readable QString values in test failure messages.
#include <ostream>
inline void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

// Readable frames in test failure messages.
namespace ui {
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.x << "," << r.y << "," << r.width << "," << r.height << ")";
}
}  // namespace ui
