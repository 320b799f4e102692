#include "platform/system/Timer.h"

#include <cmath>

namespace ui {

namespace {
int milliseconds(double seconds)
{
    return int(std::lround(std::max(0.0, seconds) * 1000));
}
}  // namespace

Timer::Timer(double interval, Block block, bool repeats, QObject* owner)
    : interval_(interval), block_(std::move(block)), repeats_(repeats), owner_(owner)
{
}

Timer::~Timer()
{
    cancelTask();
}

std::unique_ptr<Timer> Timer::scheduledTimer(double interval, Block block, bool repeats, QObject* owner)
{
    auto timer = std::make_unique<Timer>(interval, std::move(block), repeats, owner);
    timer->setFireDateAfter(interval);
    return timer;
}

bool Timer::isRunning() const
{
    return task_ != 0 && Scheduler::instance().isScheduled(task_);
}

void Timer::setFireDateAfter(double seconds)
{
    cancelTask();
    if (!valid_ || owner_.expired())
        return;
    task_ = Scheduler::instance().schedule(
        milliseconds(seconds),
        [this] {
            // The first firing: from here on the timer ticks every interval. A repeating timer's
            // first firing is scheduled as repeating work (it belongs to the ticking, it is no
            // task waiting to be done), so that task ends here.
            cancelTask();
            if (repeats_)
                task_ = Scheduler::instance().schedule(milliseconds(interval_), [this] { fire(); }, true,
                                                       owner_.get());
            else
                valid_ = false;
            fire();
        },
        repeats_, owner_.get());
}

void Timer::setFireDateDistantFuture()
{
    cancelTask();
}

void Timer::invalidate()
{
    valid_ = false;
    cancelTask();
}

void Timer::cancelTask()
{
    if (task_)
        Scheduler::instance().cancel(task_);
    task_ = 0;
}

void Timer::fire()
{
    if (owner_.expired()) {
        invalidate();
        return;
    }
    // A copy: the block may destroy this timer, and with it block_.
    const Block block = block_;
    if (block)
        block(this);
}

}  // namespace ui
