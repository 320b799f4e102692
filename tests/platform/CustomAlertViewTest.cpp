// The alert for long texts: layout by message length, scrolling, buttons in order, and the
// press that closes it and reports its index.
#include "platform/views/Button.h"
#include "platform/views/CustomAlertView.h"
#include "platform/views/Label.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/ScrollView.h"
#include "platform/navigation/ViewController.h"
#include "platform/navigation/Window.h"
#include "support/Harness.h"
#include "platform/views/CustomAlertViewPrivate.h"

#include <QPointer>

using namespace ui;
using ui::test::processEvents;

namespace {

class CustomAlertViewTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        screen = new ViewController();
        showRoot(screen);
        // A button under the alert, to see whether touches get through.
        below = new Button(Screen::main().bounds());
        below->addTarget(screen, [this](Control*) { ++belowTaps; }, ControlEvent::TouchUpInside);
        screen->view()->addSubview(below);
    }

    static QString longText(int lines)
    {
        QStringList list;
        for (int i = 1; i <= lines; ++i)
            list << QStringLiteral("%1、本条款说明您在使用本服务时应当遵守的规则和享有的权利，请仔细阅读。").arg(i);
        return list.join(QLatin1Char('\n'));
    }

    struct Recorder : CustomAlertViewDelegate {
        QList<int> pressed;
        void buttonPressedAtIndex(CustomAlertView*, int index) override { pressed << index; }
    };

    ViewController* screen = nullptr;
    Button* below = nullptr;
    int belowTaps = 0;
};

TEST_F(CustomAlertViewTest, ShortMessageIsShownWholeAndLongMessageScrollsInsideTheScreen)
{
    const struct {
        float screenHeight;
        int lines;
        bool scrolls;
    } cases[] = {{568, 2, false}, {568, 22, true}, {480, 22, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines on a screen " + std::to_string(int(c.screenHeight)) + " high");
        Screen::main().setSize({320, c.screenHeight});
        window()->fitToScreen();
        auto* alert = new CustomAlertView(QStringLiteral("标题"), longText(c.lines), {QStringLiteral("好")});
        alert->show();
        ScrollView* scroll = CustomAlertViewPrivate::messageScrollView(alert);
        ASSERT_NE(scroll, nullptr);
        const float visible = scroll->frame().height;
        const float content = scroll->contentSize().height;
        EXPECT_EQ(content > visible + 0.5f, c.scrolls) << "visible " << visible << ", content " << content;
        // The whole text is laid out in the content, each paragraph at the height it needs,
        // one below the other.
        const QList<Label*> paragraphs = CustomAlertViewPrivate::messageLabels(alert);
        ASSERT_EQ(paragraphs.size(), c.lines);
        float bottom = 0;
        for (Label* label : paragraphs) {
            EXPECT_GE(label->frame().y, bottom);
            EXPECT_GE(label->frame().height, label->textHeight(label->frame().width));
            bottom = label->frame().y + label->frame().height;
        }
        EXPECT_LE(bottom, content);
        const Rect dialog = CustomAlertViewPrivate::dialogView(alert)->frame();
        EXPECT_GE(dialog.y, 0);
        EXPECT_LE(dialog.y + dialog.height, c.screenHeight);
        EXPECT_NEAR(dialog.x + dialog.width / 2, 160, 0.5);

        if (c.scrolls) {
            test::dragTap(scroll, 0, -120);
            EXPECT_GT(scroll->contentOffset().y, 0) << "the message did not scroll under the finger";
        }
        alert->dismiss();
        processEvents();
    }
    EXPECT_TRUE(CustomAlertViewPrivate::visibleAlerts().isEmpty());
}

TEST_F(CustomAlertViewTest, ButtonsKeepTheirOrderAndAPressClosesTheAlertAndReportsItsIndex)
{
    for (int pressedIndex : {0, 1, 2}) {
        SCOPED_TRACE("button " + std::to_string(pressedIndex));
        Recorder recorder;
        QList<int> handled;
        const QStringList titles{QStringLiteral("同意"), QStringLiteral("拒绝"), QStringLiteral("稍后")};
        QPointer<CustomAlertView> alert = new CustomAlertView(QStringLiteral("协议"), longText(22), titles);
        alert->setDelegate(&recorder);
        alert->setHandler([&handled, &recorder](CustomAlertView*, int index) {
            EXPECT_EQ(recorder.pressed.size(), 1) << "the handler ran before the delegate";
            handled << index;
        });
        alert->show();
        EXPECT_EQ(alert->parentWidget(), window());
        EXPECT_EQ(CustomAlertViewPrivate::visibleAlerts(), QList<CustomAlertView*>{alert.data()});
        auto button = [&alert](int i) { return CustomAlertViewPrivate::buttonAtIndex(alert, i); };
        for (int i = 0; i < titles.size(); ++i) {
            ASSERT_NE(button(i), nullptr);
            EXPECT_EQ(button(i)->currentTitle(), titles[i]);
        }
        // Left to right, in the order given.
        EXPECT_LT(button(0)->frame().x, button(1)->frame().x);
        EXPECT_LT(button(1)->frame().x, button(2)->frame().x);

        test::tap(button(pressedIndex));
        EXPECT_EQ(recorder.pressed, QList<int>{pressedIndex});
        EXPECT_EQ(handled, QList<int>{pressedIndex});
        EXPECT_TRUE(CustomAlertViewPrivate::visibleAlerts().isEmpty());
        processEvents();
        EXPECT_TRUE(alert.isNull()) << "the closed alert was kept";
    }
    EXPECT_EQ(belowTaps, 0);
}

TEST_F(CustomAlertViewTest, ScreenBelowTakesNoTouchWhileTheAlertIsUpAndAPressCountsOnce)
{
    int handled = 0;
    auto* alert = new CustomAlertView(QStringLiteral("协议"), QStringLiteral("内容"), {QStringLiteral("好")});
    alert->setHandler([&handled](CustomAlertView*, int) { ++handled; });
    alert->show();
    QPointer<Button> button = CustomAlertViewPrivate::buttonAtIndex(alert, 0);

    // On the dimmed part and on the dialog's text: nothing happens.
    test::tapAt(window(), Point{20, 20});
    test::tap(CustomAlertViewPrivate::messageLabels(alert).first());
    EXPECT_EQ(belowTaps, 0);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(CustomAlertViewPrivate::visibleAlerts().size(), 1);

    EXPECT_TRUE(CustomAlertViewPrivate::pressButtonWithTitle(alert, QStringLiteral("好")));
    EXPECT_FALSE(CustomAlertViewPrivate::pressButtonWithTitle(alert, QStringLiteral("好")))
        << "a closed alert took a second press";
    EXPECT_EQ(handled, 1);
    processEvents();
    // Once it is gone, the screen below takes touches again.
    test::tapAt(window(), Point{20, 20});
    EXPECT_EQ(belowTaps, 1);
}

}  // namespace
