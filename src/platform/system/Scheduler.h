#pragma once
#include "platform/system/WeakRef.h"

#include <QObject>
#include <functional>
#include <map>

class QTimer;

namespace ui {

// Every timer, delay and animation of the application goes through this one scheduler,
// and its clock is the application's only clock: now() is the wall-clock moment too (see
// Clock for the date and time zone). In manual mode (tests) the clock stands still and
// nothing fires until advance() moves it; it starts at the real moment it was turned on (or
// reset) unless setNow() puts it elsewhere.
class Scheduler {
public:
    using Id = quint64;

    static Scheduler& instance();

    // Runs fn after ms milliseconds (again every ms when repeats). When guard is given the
    // task is dropped as soon as the guard object is destroyed.
    Id schedule(int ms, std::function<void()> fn, bool repeats = false, QObject* guard = nullptr);
    void cancel(Id id);
    bool isScheduled(Id id) const;
    // Whether a task that runs once is still to come (one whose guard is gone does not count).
    // Repeating tasks are a screen's steady rhythm and do not count either.
    bool hasPendingOnce() const;

    void setManualClock(bool manual);
    bool isManualClock() const { return manual_; }
    // Moves the manual clock forward, running every task that falls due, in time order.
    void advance(qint64 ms);
    // Milliseconds since 1970-01-01 00:00 UTC on the scheduler's clock.
    qint64 now() const;
    // Manual clock only: puts the clock at a moment (ms since the epoch). This is a jump of
    // the wall clock, not time passing: pending tasks keep the delay they still had.
    void setNow(qint64 msSinceEpoch);
    // Drops every pending task and, in manual mode, puts the clock at the real moment (tests
    // start from a clean slate).
    void reset();

private:
    struct Task {
        qint64 due = 0;
        int interval = 0;
        bool repeats = false;
        WeakRef<QObject> guard;
        std::function<void()> fn;
        QTimer* timer = nullptr;
    };
    Scheduler() = default;
    void arm(Id id, Task& task);
    void fire(Id id);

    std::map<Id, Task> tasks_;
    Id next_ = 1;
    bool manual_ = false;
    qint64 manualNow_ = 0;
};

// Convenience: run fn once after a delay in seconds.
Scheduler::Id after(double seconds, std::function<void()> fn, QObject* guard = nullptr);

}  // namespace ui
