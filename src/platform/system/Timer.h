#pragma once
#include "platform/system/Scheduler.h"
#include "platform/system/WeakRef.h"

#include <QObject>
#include <functional>
#include <memory>

namespace ui {

// A timer on the application's scheduler (so tests drive it with the manual clock). It calls
// its block every `interval` seconds while it runs; a one-shot timer stops after one call.
//
// Its next firing (the fire date) can be moved: to now (the block runs as soon as the run
// loop gets to it, then every interval), to now plus a delay, or to the distant future, which
// pauses the timer until it is moved back. An invalidated timer never fires again.
//
// The timer belongs to whoever holds it: destroying it stops it. With an owner, the block
// also never runs once the owner is gone, wherever the timer is held. The block may
// invalidate, pause or restart the timer, and may destroy it as long as it does not touch it
// afterwards.
class Timer {
public:
    using Block = std::function<void(Timer* timer)>;

    // A valid timer that is paused (fire date in the distant future) until it is started.
    Timer(double interval, Block block, bool repeats = true, QObject* owner = nullptr);
    ~Timer();

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // A running timer: its first firing comes one interval from now.
    static std::unique_ptr<Timer> scheduledTimer(double interval, Block block, bool repeats = true,
                                                 QObject* owner = nullptr);

    // Fire date now: the first firing comes at once (on the next turn of the run loop).
    void setFireDateNow() { setFireDateAfter(0); }
    // Fire date now plus `seconds`.
    void setFireDateAfter(double seconds);
    // Fire date in the distant future: paused, still valid.
    void setFireDateDistantFuture();

    // Stops the timer for good.
    void invalidate();

    bool isValid() const { return valid_; }
    // True while valid and waiting for a fire date (not paused).
    bool isRunning() const;
    double timeInterval() const { return interval_; }

private:
    void cancelTask();
    void fire();

    double interval_;
    Block block_;
    bool repeats_;
    WeakRef<QObject> owner_;
    bool valid_ = true;
    Scheduler::Id task_ = 0;
};

}  // namespace ui
