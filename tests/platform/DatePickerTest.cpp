// The wall clock, the date text and the date picker.
#include "platform/navigation/ViewController.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/system/Clock.h"
#include "platform/system/Scheduler.h"
#include "platform/text/DateText.h"
#include "platform/views/DatePicker.h"
#include "support/Harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace ui;
using namespace ui::test;

namespace {

QDateTime shanghai(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Asia/Shanghai"));
}

// Restores the default locale whatever a test sets.
class LocaleGuard {
public:
    ~LocaleGuard() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

class DatePickerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Clock::setTimeZone(QTimeZone("Asia/Shanghai"));
        Clock::setNow(shanghai(2016, 3, 5, 10, 0));
        root_ = new View(Rect{0, 0, 320, 568});
        window()->addSubview(root_);
    }

    DatePicker* makePicker()
    {
        auto* picker = new DatePicker(Rect{0, 300, 320, DatePicker::kDefaultHeight});
        root_->addSubview(picker);
        picker->addTarget(nullptr, [this](Control*) { ++events_; }, ControlEvent::ValueChanged);
        processEvents();
        return picker;
    }

    // A finger on a wheel at the band's height (plus startDy), moved by dy and lifted.
    static void turn(DatePicker* picker, DatePicker::Component wheel, float dy, float startDy = 0)
    {
        const QPointF from(picker->componentRect(wheel).midX(), picker->bandCenterY() + startDy);
        const QPointF to = from + QPointF(0, dy);
        QMouseEvent press(QEvent::MouseButtonPress, from, from, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(picker, &press);
        if (dy != 0) {
            QMouseEvent move(QEvent::MouseMove, to, to, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(picker, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, to, to, Qt::LeftButton, {}, {});
        QApplication::sendEvent(picker, &release);
    }

    View* root_ = nullptr;
    int events_ = 0;
};

}  // namespace

TEST_F(DatePickerTest, WallClockIsTheSchedulersClockInTheLocalZone)
{
    Clock::setNow(shanghai(2016, 3, 5, 23, 30));
    EXPECT_EQ(Clock::today(), QDate(2016, 3, 5));
    EXPECT_EQ(Clock::now().timeZone(), QTimeZone("Asia/Shanghai"));
    Clock::setTimeZone(QTimeZone("America/New_York"));
    EXPECT_EQ(Clock::now().time(), QTime(10, 30));

    // Advancing the manual clock moves the wall clock: half an hour later it is the 6th in
    // Shanghai.
    Clock::setTimeZone(QTimeZone("Asia/Shanghai"));
    advance(31 * 60 * 1000);
    EXPECT_EQ(Clock::today(), QDate(2016, 3, 6));
    EXPECT_EQ(DateText::today(), QStringLiteral("2016-03-06"));

    // Putting the clock elsewhere is no time passing: a pending delay keeps what it had left.
    int fired = 0;
    Scheduler::instance().schedule(1000, [&] { ++fired; });
    Clock::setNow(shanghai(2016, 12, 31, 23, 59));
    advance(999);
    EXPECT_EQ(fired, 0);
    advance(1);
    EXPECT_EQ(fired, 1);
}

// "yyyy-MM-dd", Gregorian and ASCII, even where the locale writes other digits or counts
// the years of another era.
TEST_F(DatePickerTest, DateTextIsAsciiGregorianWhateverTheLocale)
{
    LocaleGuard guard;
    auto* picker = makePicker();
    const QLocale locales[] = {QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::Thai, QLocale::Thailand),
                               QLocale(QLocale::Arabic, QLocale::SaudiArabia), QLocale(QLocale::Arabic, QLocale::Egypt)};
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        EXPECT_EQ(DateText::format(QDate(2016, 3, 5)), QStringLiteral("2016-03-05")) << locale.name().toStdString();
        EXPECT_EQ(DateText::format(QDate(987, 12, 31)), QStringLiteral("0987-12-31")) << locale.name().toStdString();
        EXPECT_EQ(DateText::format(picker->date()), QStringLiteral("2016-03-05")) << locale.name().toStdString();
        EXPECT_EQ(DateText::today(), QStringLiteral("2016-03-05")) << locale.name().toStdString();
    }
    // The locale really would write other digits: Arabic as the locale formats it.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    EXPECT_NE(QLocale().toString(QDate(2016, 3, 5), QStringLiteral("yyyy-MM-dd")), QStringLiteral("2016-03-05"));
    EXPECT_EQ(DateText::format(QDate()), QString());
}

TEST_F(DatePickerTest, StartsAtTodayAndKeepsDatesSetFromCodeWithinItsLimitsWithoutEvents)
{
    auto* picker = makePicker();
    EXPECT_EQ(picker->date(), QDate(2016, 3, 5));
    EXPECT_EQ(picker->datePickerMode(), DatePickerMode::Date);

    struct Step {
        const char* what;
        std::function<void()> set;
        QDate expected;
    };
    const Step steps[] = {
        {"a date", [&] { picker->setDate(QDate(2016, 7, 1)); }, QDate(2016, 7, 1)},
        {"the same date", [&] { picker->setDate(QDate(2016, 7, 1)); }, QDate(2016, 7, 1)},
        {"an invalid date", [&] { picker->setDate(QDate()); }, QDate(2016, 7, 1)},
        {"a minimum after it", [&] { picker->setMinimumDate(QDate(2016, 8, 1)); }, QDate(2016, 8, 1)},
        {"below the minimum", [&] { picker->setDate(QDate(2015, 1, 1)); }, QDate(2016, 8, 1)},
        {"a maximum", [&] { picker->setMaximumDate(QDate(2016, 9, 30)); }, QDate(2016, 8, 1)},
        {"above the maximum", [&] { picker->setDate(QDate(2017, 1, 1)); }, QDate(2016, 9, 30)},
        {"inside", [&] { picker->setDate(QDate(2016, 9, 1)); }, QDate(2016, 9, 1)},
        {"a minimum after the maximum", [&] { picker->setMinimumDate(QDate(2016, 10, 5)); }, QDate(2016, 9, 30)},
        {"no limits", [&] {
             picker->setMinimumDate(QDate());
             picker->setMaximumDate(QDate());
             picker->setDate(QDate(1999, 12, 31));
         }, QDate(1999, 12, 31)},
    };
    for (const Step& s : steps) {
        s.set();
        EXPECT_EQ(picker->date(), s.expected) << s.what;
    }
    EXPECT_EQ(events_, 0);
}

// Turning the wheels as a finger does: one event per change of date, none when the date
// ends where it was.
TEST_F(DatePickerTest, TurningAWheelChangesTheDateAndSendsTheEventOncePerChange)
{
    using C = DatePicker::Component;
    const float row = DatePicker::kRowHeight;
    struct Case {
        const char* what;
        QDate start, minimum, maximum;
        C wheel;
        float dy;
        float startDy;
        QDate expected;
        int events;
    };
    const Case cases[] = {
        {"day up two rows", {2016, 3, 5}, {}, {}, C::Day, -2 * row, 0, {2016, 3, 7}, 1},
        {"day down five rows wraps", {2016, 3, 5}, {}, {}, C::Day, 5 * row, 0, {2016, 3, 31}, 1},
        {"a bit more than half a row", {2016, 3, 5}, {}, {}, C::Day, -0.6f * row, 0, {2016, 3, 6}, 1},
        {"less than half a row", {2016, 3, 5}, {}, {}, C::Day, -0.4f * row, 0, {2016, 3, 5}, 0},
        {"a whole turn of days", {2016, 3, 5}, {}, {}, C::Day, -31 * row, 0, {2016, 3, 5}, 0},
        {"day 31 in April settles on the 30th", {2016, 4, 29}, {}, {}, C::Day, -2 * row, 0, {2016, 4, 30}, 1},
        {"month to February keeps the 29th", {2016, 1, 31}, {}, {}, C::Month, -row, 0, {2016, 2, 29}, 1},
        {"month wraps without the year", {2016, 1, 15}, {}, {}, C::Month, row, 0, {2016, 12, 15}, 1},
        {"year from a leap day", {2016, 2, 29}, {}, {}, C::Year, -row, 0, {2017, 2, 28}, 1},
        {"years back", {2016, 3, 5}, {}, {}, C::Year, 3 * row, 0, {2013, 3, 5}, 1},
        {"tap two rows below the band", {2016, 3, 5}, {}, {}, C::Day, 0, 2 * row, {2016, 3, 7}, 1},
        {"tap one row above the band", {2016, 3, 5}, {}, {}, C::Month, 0, -row, {2016, 2, 5}, 1},
        {"tap on the band", {2016, 3, 5}, {}, {}, C::Year, 0, 0, {2016, 3, 5}, 0},
        {"past the maximum settles on it", {2016, 3, 5}, {}, {2016, 3, 6}, C::Day, -3 * row, 0, {2016, 3, 6}, 1},
        {"at the maximum, further", {2016, 3, 6}, {}, {2016, 3, 6}, C::Day, -row, 0, {2016, 3, 6}, 0},
        {"below the minimum settles on it", {2016, 3, 5}, {2016, 3, 4}, {}, C::Day, 3 * row, 0, {2016, 3, 4}, 1},
        {"a year below the minimum", {2016, 3, 5}, {2016, 1, 1}, {}, C::Year, row, 0, {2016, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        auto* picker = makePicker();
        picker->setMinimumDate(c.minimum);
        picker->setMaximumDate(c.maximum);
        picker->setDate(c.start);
        events_ = 0;
        turn(picker, c.wheel, c.dy, c.startDy);
        EXPECT_EQ(picker->date(), c.expected) << c.what;
        EXPECT_EQ(events_, c.events) << c.what;
        delete picker;
    }
}

TEST_F(DatePickerTest, SceneKeysAndTheWheelsOnScreen)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Picker.view"));
    const auto write = [&](const QString& text) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        ViewLoader::clearCache();
    };
    write(QStringLiteral("view frame=0,0,320,568 background=#F0F0F0\n"
                         "  datepicker frame=0,352,320,216 tag=1 mode=date minimumDate=2015-01-01 "
                         "maximumDate=2016-02-29 date=2016-12-31 outlet=datepick action=dateChanged\n"
                         "  datepicker frame=0,100,320,216 tag=2\n"));
    ViewController owner;
    int changes = 0;
    owner.registerAction(QStringLiteral("dateChanged"), [&](View*) { ++changes; });
    View* view = ViewLoader::loadFile(path, &owner);
    ASSERT_NE(view, nullptr) << ViewLoader::lastError().toStdString();
    root_->addSubview(view);
    auto* picker = view->viewWithTag<DatePicker>(1);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(owner.outlet<DatePicker>(QStringLiteral("datepick")), picker);
    EXPECT_EQ(picker->minimumDate(), QDate(2015, 1, 1));
    EXPECT_EQ(picker->maximumDate(), QDate(2016, 2, 29));
    EXPECT_EQ(picker->date(), QDate(2016, 2, 29));
    EXPECT_EQ(view->viewWithTag<DatePicker>(2)->date(), QDate(2016, 3, 5)) << "today without date=";

    // The action runs for the picker's value changes without naming the event.
    turn(picker, DatePicker::Component::Day, 2 * DatePicker::kRowHeight);
    EXPECT_EQ(picker->date(), QDate(2016, 2, 27));
    EXPECT_EQ(changes, 1);
    screenshot(window(), QStringLiteral("platform_datepicker"));

    for (const char* bad : {"datepicker mode=time", "datepicker date=2016-02-30", "datepicker minimumDate=today",
                            "datepicker maximumDate=\"2016-3-5\""}) {
        write(QString::fromLatin1(bad) + QLatin1Char('\n'));
        EXPECT_EQ(ViewLoader::loadFile(path), nullptr) << bad;
        EXPECT_TRUE(ViewLoader::lastError().contains(QStringLiteral(":1:"))) << ViewLoader::lastError().toStdString();
    }
}
