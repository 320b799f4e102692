#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/system/NotificationCenter.h"
#include "platform/views/ProgressHUD.h"
#include "platform/system/Scheduler.h"
#include "platform/views/TextLayout.h"
#include "platform/data/UserDefaults.h"
#include "platform/navigation/Window.h"
#include "support/Harness.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>

using namespace ui;
using namespace ui::test;

namespace {

// A screen that writes down every appear and disappear call it hears.
class RecordingScreen : public ViewController {
public:
    explicit RecordingScreen(QString name, QStringList* log) : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { *log_ << name_ + ":load"; }
    void viewWillAppear(bool) override { *log_ << name_ + ":willAppear"; }
    void viewDidAppear(bool) override { *log_ << name_ + ":didAppear"; }
    void viewWillDisappear(bool) override { *log_ << name_ + ":willDisappear"; }
    void viewDidDisappear(bool) override { *log_ << name_ + ":didDisappear"; }

private:
    QString name_;
    QStringList* log_;
};

class CountingDelegate : public AlertViewDelegate {
public:
    void clickedButtonAtIndex(AlertView* alert, int index) override { presses << qMakePair(alert->tag(), index); }
    QList<QPair<int, int>> presses;
};

}  // namespace

class ViewTest : public AppTest {};

TEST_F(ViewTest, ButtonFiresOnceForStillTapAndNeverForMovedFinger)
{
    auto* root = new View(Rect{0, 0, 320, 568});
    window()->addSubview(root);
    auto* button = new Button(Rect{40, 100, 120, 44});
    root->addSubview(button);
    int taps = 0;
    int otherEvents = 0;
    button->addTarget(nullptr, [&](Control*) { ++taps; }, ControlEvent::TouchUpInside);
    button->addTarget(nullptr, [&](Control*) { ++otherEvents; },
                      ControlEvent::TouchDown | ControlEvent::TouchUpOutside | ControlEvent::TouchDragInside
                          | ControlEvent::TouchDragOutside);
    processEvents();

    tap(button);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button->isHighlighted());

    // Any movement, even one point, and even back inside the button, cancels the tap.
    dragTap(button, 1, 0);
    dragTap(button, 30, 0);
    EXPECT_EQ(taps, 1);

    // Lifted outside the button without moving still counts.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(button, &press);
    EXPECT_TRUE(button->isHighlighted());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(400, 300), QPointF(400, 300), Qt::LeftButton, {}, {});
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(otherEvents, 0);
}

TEST_F(ViewTest, ClickClosureIsReplacedAndRunsOncePerTap)
{
    auto* button = new Button(Rect{0, 100, 100, 40});
    window()->addSubview(button);
    QStringList ran;
    button->clickWithEvent(ControlEvent::TouchUpInside, [&] { ran << "first"; });
    button->clickWithEvent(ControlEvent::TouchUpInside, [&] { ran << "second"; });
    tap(button);
    EXPECT_EQ(ran, QStringList{"second"});

    // A closure registered for a second event set is the one that runs for both.
    button->clickWithEvent(ControlEvent::TouchDown, [&] { ran << "third"; });
    tap(button);
    EXPECT_EQ(ran, (QStringList{"second", "third"}));
}

TEST_F(ViewTest, TagSearchWalksTheWholeSubtreeInOrder)
{
    auto* root = new View(Rect{0, 0, 320, 568});
    auto* a = new View();
    auto* b = new View();
    auto* deep = new Label();
    auto* twin = new Label();
    a->setTag(1);
    deep->setTag(7);
    twin->setTag(7);
    b->setTag(2);
    root->addSubview(a);
    root->addSubview(b);
    a->addSubview(new View());
    a->subviews().last()->addSubview(deep);
    b->addSubview(twin);
    window()->addSubview(root);

    EXPECT_EQ(root->viewWithTag(7), deep);
    EXPECT_EQ(root->viewWithTag<Label>(7), deep);
    EXPECT_EQ(b->viewWithTag(7), twin);
    EXPECT_EQ(root->viewWithTag(0), root);
    EXPECT_EQ(root->viewWithTag(99), nullptr);

    // Hidden before it joins a tree that is shown later: it stays hidden.
    auto* offscreen = new View(Rect{0, 0, 320, 100});
    auto* hidden = new View(Rect{0, 0, 10, 10});
    hidden->setHidden(true);
    offscreen->addSubview(hidden);
    window()->addSubview(offscreen);
    processEvents();
    EXPECT_FALSE(hidden->isVisible());
    hidden->setHidden(false);
    EXPECT_TRUE(hidden->isVisible());
}

TEST_F(ViewTest, AlertTellsDelegateThePressedIndexAndCloses)
{
    CountingDelegate delegate;
    struct Case {
        QString cancel;
        QStringList others;
        QString pressed;
        int index;
    };
    const QList<Case> cases = {
        {"确定", {}, "确定", 0},
        {"取消", {"同意", "拒绝"}, "拒绝", 2},
        {QString(), {"同意", "拒绝"}, "同意", 0},
    };
    int tag = 100;
    for (const Case& c : cases) {
        auto* alert = new AlertView("温馨提示", "内容", &delegate, c.cancel, c.others);
        alert->setTag(++tag);
        alert->show();
        EXPECT_EQ(topAlert(), alert);
        pressAlertButton(c.pressed);
        ASSERT_FALSE(delegate.presses.isEmpty());
        EXPECT_EQ(delegate.presses.last(), qMakePair(tag, c.index)) << c.pressed.toStdString();
        EXPECT_EQ(topAlert(), nullptr);
    }
}

TEST_F(ViewTest, OverlayMaskSwallowsTapsOnTheScreenBelow)
{
    auto* button = new Button(Rect{100, 400, 120, 44});
    window()->addSubview(button);
    int taps = 0;
    button->addTarget(nullptr, [&](Control*) { ++taps; }, ControlEvent::TouchUpInside);

    ProgressHUD::showWithStatus("正在获取");
    tap(button);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(ProgressHUD::currentText(), "正在获取");

    // An error message takes the status's place, lets touches through and hides itself.
    ProgressHUD::showErrorWithStatus("获取信息失败，请检查网络");
    tap(button);
    EXPECT_EQ(taps, 1);
    advance(qint64(ProgressHUD::displayDuration("获取信息失败，请检查网络") * 1000) + 1);
    EXPECT_FALSE(ProgressHUD::isVisible());

    ProgressHUD::showWithStatus("正在获取");
    ProgressHUD::dismiss();
    tap(button);
    EXPECT_EQ(taps, 2);
}

TEST_F(ViewTest, AnAlertPressIsATapThatAViewOnTopTakes)
{
    CountingDelegate delegate;
    auto* alert = new AlertView("温馨提示", "内容", &delegate, "确定");
    alert->show();
    auto* cover = new View(Rect{0, 0, 320, 568});
    window()->addOverlay(cover);
    pressAlertButton("确定");
    EXPECT_TRUE(delegate.presses.isEmpty());
    EXPECT_EQ(topAlert(), alert);

    delete cover;
    pressAlertButton("确定");
    EXPECT_EQ(delegate.presses.size(), 1);
    EXPECT_EQ(topAlert(), nullptr);
}

TEST_F(ViewTest, PushAndPopCallAppearanceButAlertsAndOverlayDoNot)
{
    QStringList log;
    auto* first = new RecordingScreen("A", &log);
    auto* nav = new NavigationController(first);
    showRoot(nav);
    EXPECT_EQ(log, (QStringList{"A:load", "A:willAppear", "A:didAppear"}));

    log.clear();
    auto* second = new RecordingScreen("B", &log);
    nav->pushViewController(second, true);
    EXPECT_EQ(log, (QStringList{"B:load", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
    EXPECT_EQ(nav->topViewController(), second);

    log.clear();
    auto* alert = new AlertView("温馨提示", "", nullptr, "确定");
    alert->show();
    ProgressHUD::showWithStatus("正在获取");
    ProgressHUD::dismiss();
    pressAlertButton("确定");
    EXPECT_TRUE(log.isEmpty()) << log.join(',').toStdString();

    QPointer<ViewController> popped = second;
    nav->popViewController(true);
    EXPECT_EQ(log, (QStringList{"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
    processEvents();
    EXPECT_TRUE(popped.isNull()) << "a popped screen is released";

    log.clear();
    auto* modal = new RecordingScreen("M", &log);
    first->presentViewController(modal, true);
    EXPECT_EQ(log, (QStringList{"M:load", "M:willAppear", "A:willDisappear", "A:didDisappear", "M:didAppear"}));
    log.clear();
    modal->dismissViewController(true);
    EXPECT_EQ(log, (QStringList{"M:willDisappear", "A:willAppear", "M:didDisappear", "A:didAppear"}));
}

TEST_F(ViewTest, PopToRootReleasesEveryScreenAbove)
{
    QStringList log;
    auto* nav = new NavigationController(new RecordingScreen("A", &log));
    showRoot(nav);
    QPointer<ViewController> b = new RecordingScreen("B", &log);
    QPointer<ViewController> c = new RecordingScreen("C", &log);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    log.clear();
    nav->popToRootViewController(true);
    EXPECT_EQ(log, (QStringList{"C:willDisappear", "A:willAppear", "C:didDisappear", "A:didAppear"}));
    processEvents();
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(ViewTest, RepeatingTimerRunsOnTheManualClock)
{
    int ticks = 0;
    const auto id = Scheduler::instance().schedule(1000, [&] { ++ticks; }, true);
    advance(999);
    EXPECT_EQ(ticks, 0);
    advance(1);
    EXPECT_EQ(ticks, 1);
    advance(59'000);
    EXPECT_EQ(ticks, 60);
    Scheduler::instance().cancel(id);
    advance(5000);
    EXPECT_EQ(ticks, 60);

    // A guarded task is dropped with its guard.
    auto* guard = new QObject();
    bool ran = false;
    after(1.0, [&] { ran = true; }, guard);
    delete guard;
    advance(2000);
    EXPECT_FALSE(ran);
}

TEST_F(ViewTest, NotificationObserversGoAwayWithTheirOwner)
{
    auto* owner = new QObject();
    int heard = 0;
    NotificationCenter::defaultCenter().addObserver(owner, "Ping", [&](const Notification& n) {
        heard += n.object.toInt();
    });
    NotificationCenter::defaultCenter().post("Ping", 2);
    delete owner;
    NotificationCenter::defaultCenter().post("Ping", 5);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount("Ping"), 0);
}

TEST_F(ViewTest, UserDefaultsSurviveARestartOnlyAfterTheyAreWritten)
{
    UserDefaults::standard().setBool(true, "FirstLaunch");
    UserDefaults::standard().setString("张三", "Name");
    UserDefaults::standard().setInteger(1234567890123, "Count");
    UserDefaults::standard().setObject(QJsonObject{{"list", QJsonArray{1, 0.5, "x", true}}}, "Nested");
    EXPECT_TRUE(UserDefaults::standard().synchronize());
    UserDefaults::resetStandard();
    EXPECT_TRUE(UserDefaults::standard().boolForKey("FirstLaunch"));
    EXPECT_EQ(UserDefaults::standard().stringForKey("Name"), "张三");
    EXPECT_EQ(UserDefaults::standard().integerForKey("Count"), 1234567890123);
    EXPECT_EQ(UserDefaults::standard().objectForKey("Nested"), QJsonObject({{"list", QJsonArray{1, 0.5, "x", true}}}));
    EXPECT_TRUE(UserDefaults::standard().stringForKey("Missing").isNull());

    // A value nested past what can be read back is not written: the file keeps what it had.
    const QByteArray before = [] {
        QFile file(UserDefaults::standard().filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QJsonValue deep = QJsonArray{};
    for (int level = 1; level < 1024; ++level)
        deep = QJsonArray{deep};
    UserDefaults::standard().setObject(deep, "Deep");
    EXPECT_FALSE(UserDefaults::standard().synchronize());
    QFile file(UserDefaults::standard().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(ViewTest, ChineseLabelRendersRealGlyphs)
{
    const QFont font = systemFont(13);
    const QFontMetricsF metrics(font);
    EXPECT_TRUE(QFontInfo(font).family().contains("WenQuanYi", Qt::CaseInsensitive)) << QFontInfo(font).family().toStdString();
    const QString text = "温馨提示";
    for (QChar ch : text)
        EXPECT_TRUE(metrics.inFont(ch));
    // Four full-width glyphs: each advance is about the font size, the whole is four of them.
    const float width = TextLayout::width(text, font);
    EXPECT_NEAR(width, 4 * metrics.horizontalAdvance(QStringLiteral("温")), 0.5);
    EXPECT_NEAR(width, 4 * 13, 4);

    auto* label = new Label(Rect{20, 100, 280, 40});
    label->setFont(font);
    label->setText(text);
    label->setTextColor(Qt::black);
    window()->addSubview(label);
    const QString path = screenshot(window(), "platform_chinese_label");
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // The label's area holds dark pixels (glyphs), spread over the four glyph cells.
    int columnsWithInk = 0;
    for (int x = 20; x < 20 + int(width) + 2; ++x) {
        for (int y = 100; y < 140; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++columnsWithInk;
                break;
            }
        }
    }
    EXPECT_GT(columnsWithInk, int(width * 0.5));
}

TEST_F(ViewTest, LabelDrawsAsManyLinesAsItMeasures)
{
    // An empty paragraph is one line, in the measure and on screen alike.
    auto* label = new Label(Rect{0, 100, 300, 200});
    label->setNumberOfLines(0);
    label->setFont(systemFont(15));
    label->setText("第一行\n\n第三行");
    window()->addSubview(label);
    const float line = TextLayout::lineHeight(label->font());
    EXPECT_NEAR(label->textHeight(), 3 * line, 0.01);
    const QImage image(screenshot(window(), "platform_label_blank_line"));
    // Ink in the first and third line bands, none in the blank middle one.
    auto inkInBand = [&](int band) {
        const int top = 100 + int((200 - 3 * line) / 2 + band * line);
        for (int y = top + 2; y < top + int(line) - 2; ++y)
            for (int x = 0; x < 60; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInBand(0));
    EXPECT_FALSE(inkInBand(1));
    EXPECT_TRUE(inkInBand(2));
}

TEST_F(ViewTest, LabelShrinksItsFontToFitItsWidthOnlyWhenAsked)
{
    auto* label = new Label(Rect{20, 100, 120, 30});
    label->setFont(systemFont(14));
    label->setText("培训中(共计21小时30分钟,46Km350m)");
    window()->addSubview(label);
    EXPECT_EQ(label->displayedFont(), label->font());

    label->setAdjustsFontSizeToFitWidth(true);
    const QFont fitted = label->displayedFont();
    EXPECT_LT(fitted.pixelSize(), 14);
    EXPECT_GE(fitted.pixelSize(), 1);
    EXPECT_LE(TextLayout::width(label->text(), fitted), 120);
    // The largest size that fits: one pixel more does not.
    QFont larger = fitted;
    larger.setPixelSize(fitted.pixelSize() + 1);
    EXPECT_GT(TextLayout::width(label->text(), larger), 120);
    EXPECT_EQ(label->font().pixelSize(), 14);

    // A text that fits, and a label of several lines, keep the font.
    label->setText("已通过");
    EXPECT_EQ(label->displayedFont(), label->font());
    label->setText("培训中(共计21小时30分钟,46Km350m)");
    label->setNumberOfLines(2);
    EXPECT_EQ(label->displayedFont(), label->font());
}
