// The repeating timer on the scheduler's manual clock: first firing, pause and resume,
// invalidation, and the owner's end.
#include "platform/system/Timer.h"
#include "support/Harness.h"

#include <QObject>
#include <memory>

using namespace ui;
using ui::test::advance;

namespace {

class TimerTest : public ui::test::AppTest {};

TEST_F(TimerTest, ScheduledTimerFiresEveryIntervalFromOneIntervalOn)
{
    int fired = 0;
    auto timer = Timer::scheduledTimer(1.0, [&](Timer*) { ++fired; });
    EXPECT_TRUE(timer->isRunning());
    advance(999);
    EXPECT_EQ(fired, 0);
    advance(1);
    EXPECT_EQ(fired, 1);
    advance(59000);
    EXPECT_EQ(fired, 60);

    // A one-shot timer fires once and is spent.
    int once = 0;
    auto single = Timer::scheduledTimer(0.5, [&](Timer*) { ++once; }, false);
    advance(5000);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(single->isValid());
}

TEST_F(TimerTest, PausedUntilStartedThenFiresAtOnceAndPausesAgain)
{
    int fired = 0;
    Timer timer(1.0, [&](Timer*) { ++fired; });
    EXPECT_TRUE(timer.isValid());
    EXPECT_FALSE(timer.isRunning());
    advance(10000);
    EXPECT_EQ(fired, 0) << "made paused, it waits for a fire date";

    // Fire date now: the first firing comes on the clock's next turn, then one per interval.
    timer.setFireDateNow();
    advance(0);
    EXPECT_EQ(fired, 1);
    advance(3000);
    EXPECT_EQ(fired, 4);

    timer.setFireDateDistantFuture();
    EXPECT_TRUE(timer.isValid());
    EXPECT_FALSE(timer.isRunning());
    advance(10000);
    EXPECT_EQ(fired, 4);

    // Resumed, the same timer counts again from its new fire date.
    timer.setFireDateAfter(2.0);
    advance(1999);
    EXPECT_EQ(fired, 4);
    advance(1);
    EXPECT_EQ(fired, 5);
    advance(1000);
    EXPECT_EQ(fired, 6);
}

TEST_F(TimerTest, InvalidatedOrDestroyedFromItsOwnBlockItNeverFiresAgain)
{
    int fired = 0;
    auto timer = Timer::scheduledTimer(1.0, [&](Timer* t) {
        if (++fired == 3)
            t->invalidate();
    });
    advance(10000);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer->isValid());
    timer->setFireDateNow();  // an invalid timer cannot be restarted
    advance(10000);
    EXPECT_EQ(fired, 3);

    // A block that drops its own timer.
    int dropped = 0;
    std::unique_ptr<Timer> holder;
    holder = Timer::scheduledTimer(1.0, [&](Timer*) {
        ++dropped;
        holder.reset();
    });
    advance(10000);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(holder, nullptr);
}

TEST_F(TimerTest, StopsWithItsHolderAndNeverCallsAGoneOwner)
{
    int fired = 0;
    {
        auto timer = Timer::scheduledTimer(1.0, [&](Timer*) { ++fired; });
        advance(2000);
    }
    advance(10000);
    EXPECT_EQ(fired, 2) << "destroying the timer stops it";

    // Held elsewhere, the timer still never calls into an owner that has gone.
    int ownerCalls = 0;
    auto owner = std::make_unique<QObject>();
    auto timer = Timer::scheduledTimer(1.0, [&](Timer*) { ++ownerCalls; }, true, owner.get());
    advance(1000);
    EXPECT_EQ(ownerCalls, 1);
    owner.reset();
    advance(10000);
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_FALSE(timer->isRunning());
    timer->setFireDateNow();
    advance(1000);
    EXPECT_EQ(ownerCalls, 1);
}

}  // namespace
