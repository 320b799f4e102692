#pragma once
// Test harness: drive screens the way a user does and look at what the user sees.
#include "platform/views/Geometry.h"

#include <QJsonObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

class QWidget;

namespace standin {
class ServiceStandin;
}

namespace ui {
class View;
class Window;
class ViewController;
class AlertView;
class Button;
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

// How long a wait lets the event loop run before it gives up and the test fails: far beyond a
// loopback round trip on a loaded machine, and still an end to a hang.
constexpr int kWaitTimeoutMs = 30000;

// Lets queued events (deferred deletes, posted events) run.
void processEvents();
// Runs the event loop until the condition holds, checking it after every batch of events;
// gives up after timeoutMs. Returns the condition's last value. The deadline only bounds the
// wait: nothing waits for time to pass.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kWaitTimeoutMs);
// Advances the manual clock and runs what falls due.
void advance(qint64 ms);

// Whether a request of the application's HTTP clients is on its way: sent, and its answer not
// yet complete or not yet handed to its completion (a long answer is read on a thread of its
// own first).
bool requestsInFlight();
// Waits until no request is in flight, i.e. every answer on its way has arrived and been
// handled (what it scheduled on the manual clock waits for advance()).
::testing::AssertionResult waitForIdle(int timeoutMs = kWaitTimeoutMs);
// Waits until the stand-in has recorded a request with this code whose parameters hold every
// field of `params` with the same value (any request with the code when `params` is empty).
// On failure the message lists what the stand-in did receive.
::testing::AssertionResult waitForRequest(const standin::ServiceStandin& standin, const QString& code,
                                          const QJsonObject& params = {}, int timeoutMs = kWaitTimeoutMs);
// Waits until the stand-in has recorded at least `count` requests with this code.
::testing::AssertionResult waitForRequest(const standin::ServiceStandin& standin, const QString& code,
                                          qsizetype count, int timeoutMs = kWaitTimeoutMs);

// A loopback port with nobody listening.
quint16 closedPort();

// The text of the newest error message the progress overlay showed since the test began (or
// its history was cleared); empty when there was none.
QString lastOverlayError();
// The same for success messages.
QString lastOverlaySuccess();

// A still tap at the view's centre, delivered through the window as a finger would: whatever
// lies on top at that point (a mask, an alert) receives it.
void tap(ui::View* view);
void tapAt(ui::Window* window, ui::Point point);
// Finds the view with the tag under root and taps it; fails the test when there is none.
void tapTag(ui::View* root, int tag);
// Touch down on the view, move the finger by (dx, dy), lift it.
void dragTap(ui::View* view, float dx, float dy);
// A finger a test moves step by step (to look at the screen mid-drag, or to move it over
// time with advance() between the steps). It comes down at the view's centre, or at a point
// of the view; it is lifted when the test lifts it or when it goes away.
class Finger {
public:
    explicit Finger(QWidget* view);
    Finger(QWidget* view, QPoint at);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;
    // Moves the finger to (dx, dy) from where it came down.
    void moveTo(float dx, float dy);
    void lift();

private:
    QWidget* window_ = nullptr;
    QPoint start_;
    QPoint at_;
    QPointer<QWidget> grabber_;
    bool down_ = false;
};
// Types text into the focused line or text edit under the widget, by input-method commits
// (works for Chinese text).
void typeInto(QWidget* editor, const QString& text);

// The first visible button under root (a view or the window, its overlays included) whose
// title is `title`, or nullptr.
ui::Button* buttonTitled(const QWidget* root, const QString& title);
// Taps the visible button with this title under root; fails the test when there is none.
void tapButton(const QWidget* root, const QString& title);

// The newest alert on screen, or nullptr.
ui::AlertView* topAlert();
// Presses the button with this title on the topmost alert (a button alert or a long-text
// alert) by a tap at the button's place in the window: whatever lies on top there (the
// progress overlay's mask, another alert) takes the tap instead. Fails the test when no alert
// is up or it has no such button.
void pressAlertButton(const QString& title);

// Lets the drawn keyboard finish sliding in or out (advances the clock by its slide).
void settleKeyboard();
// A tap on the input (or on the first visible text input under it) raises the keyboard; once it is up, a picture of the window is saved as
// <name> (which should say "keyboard"); then the input gives the keyboard up again and it
// slides away, as after a tap beside the input.
void screenshotWithKeyboard(ui::Window* window, ui::View* input, const QString& name);

// The lines of text the view and the visible views inside it draw, top to bottom, the pieces
// of a line joined left to right: what a person reads there, after every cut and ellipsis
// (read from the painting itself, not from the views' texts).
QStringList drawnLines(QWidget* view);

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
