// Work left for after the first frame: it waits for the key window's first paint, runs on a
// later turn of the event loop once the window has painted, and goes with its window.
#include "platform/navigation/Window.h"
#include "support/Harness.h"

#include <QEvent>

namespace {

// Counts the paints a window has received.
struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

class FirstFrameTest : public ui::test::AppTest {
protected:
    void TearDown() override
    {
        window()->makeKeyAndVisible();
        AppTest::TearDown();
    }
};

}  // namespace

TEST_F(FirstFrameTest, TasksWaitForTheKeyWindowsFirstPaint)
{
    auto* fresh = new ui::Window();
    PaintCounter counter;
    fresh->installEventFilter(&counter);
    int paintsWhenRun = -1;
    fresh->makeKeyAndVisible();
    ui::Window::afterFirstFrame([&] { paintsWhenRun = counter.paints; });
    EXPECT_EQ(paintsWhenRun, -1);
    EXPECT_TRUE(ui::test::waitUntil([&] { return paintsWhenRun >= 0; }));
    EXPECT_GE(paintsWhenRun, 1);

    // Once the window has painted, a task runs on the next turn, never inside the call.
    bool ran = false;
    ui::Window::afterFirstFrame([&] { ran = true; });
    EXPECT_FALSE(ran);
    ui::test::processEvents();
    EXPECT_TRUE(ran);
    delete fresh;
}

TEST_F(FirstFrameTest, TasksOfAWindowThatGoesFirstAreDropped)
{
    auto* fresh = new ui::Window();
    fresh->makeKeyAndVisible();
    bool ran = false;
    ui::Window::afterFirstFrame([&] { ran = true; });
    delete fresh;
    ui::test::processEvents();
    EXPECT_FALSE(ran);
}
