#pragma once
#include "platform/system/Timer.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <memory>

class QObject;

namespace ui {
class Button;
}

// The resend countdown of a verification-code button (password reset, account binding).
//
// Started when a code has been asked for, the button takes no touches and counts the seconds
// down in its title, one step a second: a step takes one off and shows what is left in the
// counting title; the step that reaches 0 makes the button ready instead. Ready means: the
// ready title (normal and pressed), white title, corner radius 4, the code button's colour,
// touches taken again, and the count back at its start for the next time. A screen may also
// make it ready at once (a code request that went wrong).
//
// One timer per countdown, made paused with it and only started and paused, never replaced;
// it runs on the application's scheduler and never calls back once its owner (the screen) is
// gone. Each screen gives its own texts and rhythm:
class CodeCountdown {
public:
    struct Look {
        // The title while counting; %1 is the seconds left.
        QString countingTitle;
        QString readyTitle;
        // Whether the start shows the whole count in the title and the first step comes at
        // once; otherwise the title stays as it was until the first step, a second later.
        bool stepsAtOnce = false;
        // The button's background while counting; none keeps the one it has.
        QColor countingBackground;
        int seconds = 60;
    };

    CodeCountdown(Look look, QObject* owner);
    ~CodeCountdown();

    CodeCountdown(const CodeCountdown&) = delete;
    CodeCountdown& operator=(const CodeCountdown&) = delete;

    // The button it counts on (none: it counts without showing it).
    void setButton(ui::Button* button) { button_ = button; }
    ui::Button* button() const { return button_; }

    void start();
    // One step (the timer's call).
    void step();
    // Ready at once: paused, the count back at its start, the button ready.
    void makeReady();

    bool isCounting() const { return timer_->isRunning(); }
    // The seconds left while counting; the whole count while ready.
    int secondsLeft() const { return left_; }
    const ui::Timer* timer() const { return timer_.get(); }

private:
    Look look_;
    QPointer<ui::Button> button_;
    int left_;
    std::unique_ptr<ui::Timer> timer_;
};
