// What the window shows, read from its pixels: long texts start at the top of their label and
// end with an ellipsis, thin rules show at one device pixel per point, and the status bar
// draws as the screen on top prefers.
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/StatusBar.h"
#include "platform/navigation/ViewController.h"
#include "platform/navigation/Window.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/views/TextLayout.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"
#include "support/Harness.h"

#include <QImage>

using namespace ui;

namespace {

class DrawingTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        screen = new ViewController();
        showRoot(screen);
        screen->view()->setBackgroundColor(Qt::white);
    }

    // The window's pixels inside the view's frame.
    QImage pixelsOf(View* view)
    {
        test::processEvents();
        const QPoint origin = view->mapTo(window(), QPoint(0, 0));
        return window()->grab(QRect(origin, view->size())).toImage().convertToFormat(QImage::Format_RGB32);
    }

    Label* label(const Rect& frame, const QString& text, int lines)
    {
        auto* l = new Label(frame);
        l->setFont(systemFont(14));
        l->setNumberOfLines(lines);
        l->setText(text);
        screen->view()->addSubview(l);
        return l;
    }

    ViewController* screen = nullptr;
};

// A text taller than its label shows its first lines from the label's top, and the last line
// that fits ends with "…"; a label that holds its text shows it as before.
TEST_F(DrawingTest, TextTallerThanItsLabelStartsAtTheTopAndEndsWithAnEllipsis)
{
    const float line = TextLayout::lineHeight(systemFont(14));
    const QString text = QStringLiteral("第一行\n第二行\n第三行\n第四行\n第五行\n第六行");
    struct Case {
        int lines;       // the label's line limit
        float height;    // the label's height, in lines
        QString shown;   // what the label must look like
    } cases[] = {
        {0, 3, QStringLiteral("第一行\n第二行\n第三行…")},
        {5, 3, QStringLiteral("第一行\n第二行\n第三行…")},
        {0, 3.6f, QStringLiteral("第一行\n第二行\n第三行…")},
        {2, 4, QStringLiteral("第一行\n第二行…")},
        {0, 6, text},
    };
    float y = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        Label* drawn = label({10, y, 140, c.height * line}, text, c.lines);
        Label* expected = label({160, y, 140, c.height * line}, c.shown, 0);
        EXPECT_TRUE(pixelsOf(drawn) == pixelsOf(expected)) << "the label differs from one showing its expected lines";
        y += c.height * line + 8;
    }
    test::screenshot(window(), "platform_long_label_from_its_top");
}

// A text from outside holding direction controls looks as it does without them: nothing in it
// turns round what follows, in a label, on a button or in a text box.
TEST_F(DrawingTest, DirectionControlsDoNotTurnTextRound)
{
    const QString plain = QStringLiteral("ABC 123 驾校");
    const QString turned = QString(QChar(0x202e)) + "ABC " + QChar(0x2066) + "123" + QChar(0x2069) + " 驾校" + QChar(0x202c);
    EXPECT_TRUE(pixelsOf(label({10, 30, 200, 30}, turned, 1)) == pixelsOf(label({10, 70, 200, 30}, plain, 1)));

    auto button = [this](float y, const QString& title) {
        auto* b = new Button();
        b->setFrame({10, y, 200, 40});
        b->setTitleColor(Qt::black);
        b->setTitle(title);
        screen->view()->addSubview(b);
        return b;
    };
    EXPECT_TRUE(pixelsOf(button(110, turned)) == pixelsOf(button(160, plain)));

    auto* box = new TextView(Rect{10, 210, 200, 60});
    auto* field = new TextField(Rect{10, 280, 200, 30});
    screen->view()->addSubview(box);
    screen->view()->addSubview(field);
    box->setText(turned);
    field->setText(turned);
    EXPECT_EQ(box->text(), plain);
    EXPECT_EQ(field->text(), plain);
}

// A one-line label too narrow for its text draws the text's start, then "…"; one wide enough
// draws the text whole.
TEST_F(DrawingTest, AOneLineLabelDrawsTheStartOfItsTextThenAnEllipsis)
{
    const QString text = QStringLiteral("成都市武侯区科华北路驾驶培训中心");
    Label* narrow = label({10, 30, 100, 20}, text, 1);
    const QStringList drawn = test::drawnLines(narrow);
    ASSERT_EQ(drawn.size(), 1) << drawn.join('|').toStdString();
    const QString line = drawn[0];
    ASSERT_TRUE(line.endsWith(QStringLiteral("…"))) << line.toStdString();
    const QString start = line.chopped(1);
    EXPECT_GE(start.size(), 3) << line.toStdString();
    EXPECT_TRUE(text.startsWith(start)) << line.toStdString();

    Label* wide = label({10, 60, 300, 20}, text, 1);
    EXPECT_EQ(test::drawnLines(wide), QStringList{text});
}

// The rule over an alert's buttons is one whole pixel high at scale 1, wherever the message's
// height leaves it (half-point positions included), and the rule between two buttons shows too.
TEST_F(DrawingTest, AlertRulesShowAtOnePixelWhereverTheyLie)
{
    const QColor rule(200, 200, 200);
    for (int lines = 1; lines <= 6; ++lines) {
        SCOPED_TRACE(lines);
        QStringList message;
        for (int i = 0; i < lines; ++i)
            message << QStringLiteral("预约成功，请准时参加培训");
        for (const QStringList& buttons : {QStringList{}, QStringList{QStringLiteral("查看")}}) {
            auto* alert = new AlertView(QStringLiteral("提示"), message.join('\n'), nullptr, QStringLiteral("确定"),
                                        buttons);
            alert->show();
            test::processEvents();
            ASSERT_EQ(test::topAlert(), alert);
            const QImage pixels = window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const Rect screenBounds = Screen::main().bounds();
            // Down the box's left margin, clear of the text: the one rule, one pixel high.
            const int x = int(screenBounds.width / 2 - 123);
            QList<int> ruleRows;
            for (int row = 0; row < pixels.height(); ++row)
                if (QColor(pixels.pixel(x, row)) == rule)
                    ruleRows << row;
            ASSERT_EQ(ruleRows.size(), 1);
            // Two buttons side by side: the divider between them, down the box's middle.
            if (!buttons.isEmpty()) {
                EXPECT_EQ(QColor(pixels.pixel(int(screenBounds.width / 2), ruleRows[0] + 22)), rule);
            }
            if (lines == 1 && buttons.isEmpty())
                test::screenshot(window(), "platform_alert_hairline_1x");
            test::pressAlertButton(QStringLiteral("确定"));
            test::processEvents();
        }
    }
}

class StyledScreen : public ViewController {
public:
    StyledScreen(bool light, bool hidden, QColor background)
        : light_(light), hidden_(hidden), background_(background)
    {
    }
    void viewDidLoad() override
    {
        view()->setFrame(Screen::main().bounds());
        view()->setBackgroundColor(background_);
    }
    bool prefersLightStatusBar() const override { return light_; }
    bool prefersStatusBarHidden() const override { return hidden_; }

private:
    bool light_;
    bool hidden_;
    QColor background_;
};

// Pixels of the status bar's strip that are near the colour, and those that differ from the
// screen's background at all.
struct Strip {
    int near = 0;
    int marked = 0;
};

Strip statusStrip(Window* window, QColor ink, QColor background)
{
    test::processEvents();
    const QImage pixels = window->grab(QRect(0, 0, int(Screen::main().bounds().width), int(StatusBar::kHeight)))
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    Strip strip;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor c(pixels.pixel(x, y));
            const auto distance = [&c](QColor o) {
                return std::abs(c.red() - o.red()) + std::abs(c.green() - o.green()) + std::abs(c.blue() - o.blue());
            };
            strip.near += distance(ink) < 60 ? 1 : 0;
            strip.marked += distance(background) > 0 ? 1 : 0;
        }
    return strip;
}

// The bar draws light text over a light-preferring screen, dark over a dark-preferring one and
// nothing over one that hides it, and follows whichever screen is on top: pushed, presented,
// dismissed and popped.
TEST_F(DrawingTest, StatusBarFollowsTheScreenOnTop)
{
    const QColor black(0, 0, 0), white(255, 255, 255), grey(128, 128, 128);
    auto* light = new StyledScreen(true, false, black);
    auto* nav = new NavigationController();
    nav->setRootViewController(light);
    showRoot(nav);
    Strip s = statusStrip(window(), white, black);
    EXPECT_GT(s.near, 40) << "light text on the dark screen";
    test::screenshot(window(), "platform_status_bar_light");

    auto* dark = new StyledScreen(false, false, white);
    nav->pushViewController(dark, false);
    s = statusStrip(window(), black, white);
    EXPECT_GT(s.near, 40) << "dark text on the light screen";
    test::screenshot(window(), "platform_status_bar_dark");

    auto* hidden = new StyledScreen(true, true, grey);
    dark->presentViewController(hidden, false);
    s = statusStrip(window(), white, grey);
    EXPECT_EQ(s.marked, 0) << "no bar over a screen that hides it";

    dark->dismissViewController(false);
    s = statusStrip(window(), black, white);
    EXPECT_GT(s.near, 40);

    nav->popViewController(false);
    s = statusStrip(window(), white, black);
    EXPECT_GT(s.near, 40);

    // The bar takes no touches: a tap on it reaches the screen below.
    int taps = 0;
    auto* button = new Button(Rect{0, 0, Screen::main().bounds().width, StatusBar::kHeight});
    button->addTarget(light, [&taps](Control*) { ++taps; }, ControlEvent::TouchUpInside);
    light->view()->addSubview(button);
    test::tapAt(window(), {160, 10});
    EXPECT_EQ(taps, 1);
}

}  // namespace
