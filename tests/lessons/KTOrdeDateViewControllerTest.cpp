// The class calendar: its 21 dates by the wall clock, the work days, the chosen day's classes,
// booking, leaving, and bad answers.
#include "LessonsFixture.h"

#include "lessons/KTCalanderClassCell.h"
#include "lessons/KTE_TeacherClassModel.h"
#include "lessons/KTOrdeDateViewController.h"
#include "lessons/OrderRequest.h"
#include "platform/lists/TableView.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

#include <QLocale>
#include <QTimeZone>

namespace lessons_test {
namespace {

QJsonObject duty(const QString& id, const QString& start, const QString& end, const QJsonValue& price)
{
    return QJsonObject{{"dutyid", id}, {"starttime", start}, {"endtime", end}, {"price", price}};
}

QJsonObject workdate(const QJsonValue& date, const QJsonValue& subject, const QJsonValue& duties)
{
    return QJsonObject{{"date", date}, {"subject", subject}, {"duties", duties}};
}

QJsonObject coachAnswer(const QJsonValue& workdates, const QString& code = "1")
{
    return QJsonObject{{"code", code},
                       {"msg", ""},
                       {"datas", QJsonArray{QJsonObject{{"coachname", "王建国"}, {"coachsex", "男"}, {"coachstar", "4"},
                                                         {"teachage", "12"}, {"mobile", "13928010000"},
                                                         {"coachimg", QJsonValue::Null}, {"workdates", workdates}}}}};
}

// Monday 2016-03-07: the calendar runs from Sunday 03-06 (index 0) to Saturday 03-26 (20).
QJsonObject mondayAnswer()
{
    return coachAnswer(QJsonArray{
        workdate("2016-03-07", "2", QJsonArray{duty("A1", "08:00", "10:00", "120"), duty("A2", "10:00", "12:00", "120")}),
        workdate("2016-03-09", "5", QJsonArray{duty("B1", "14:00", "16:00", "85.5")}),
        workdate("2016-03-07", "3", QJsonArray{duty("C1", "18:00", "20:00", "99")}),
        workdate("2016-03-27", "2", QJsonArray{duty("D1", "08:00", "10:00", "120")}),
        workdate("2016-03-26", "3", QJsonArray{duty("E1", "08:00", "10:00", "100.00")}),
    });
}

class OrdeDateTest : public LessonsTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ui::Clock::resetTimeZone();
        LessonsTest::TearDown();
    }
    // The calendar over two plain screens standing for the coach list and the timetable.
    KTOrdeDateViewController* openCalendar(const std::optional<QJsonObject>& kept, bool deep = true)
    {
        base = new KTSuperViewController();
        nav = new ui::NavigationController(base);
        showRoot(nav);
        if (deep) {
            below = new KTSuperViewController();
            timetable = new KTSuperViewController();
            nav->pushViewController(below, false);
            nav->pushViewController(timetable, false);
        }
        auto* calendar = qobject_cast<KTOrdeDateViewController*>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("KTOrdeDateViewController"));
        EXPECT_NE(calendar, nullptr);
        calendar->setDic_BackTemp(kept);
        calendar->setStr_SchoolCode("JX028002");
        nav->pushViewController(calendar, false);
        ui::test::processEvents();
        return calendar;
    }
    static QList<int> enabledDays(KTOrdeDateViewController* calendar)
    {
        QList<int> days;
        for (int i = 0; i < 21; ++i)
            if (calendar->dayButton(i)->isEnabled())
                days << i;
        return days;
    }
    static QStringList rowTexts(KTOrdeDateViewController* calendar)
    {
        QStringList rows;
        ui::TableView* table = calendar->tabV_List();
        for (int i = 0; i < table->numberOfRowsInSection(0); ++i) {
            auto* cell = qobject_cast<KTCalanderClassCell*>(table->cellForRowAtIndexPath({0, i}));
            if (!cell) {
                table->scrollToRowAtIndexPath({0, i}, ui::TableViewScrollPosition::Top, false);
                cell = qobject_cast<KTCalanderClassCell*>(table->cellForRowAtIndexPath({0, i}));
            }
            rows << (cell ? cell->lab_ClassName()->text() + "|" + cell->lab_Time()->text() + "|" + cell->lab_Price()->text()
                          : QString("no cell"));
        }
        return rows;
    }
    static QColor colourOf(KTOrdeDateViewController* calendar, int i)
    {
        return calendar->dayButton(i)->backgroundColor();
    }

    KTSuperViewController* below = nullptr;
    KTSuperViewController* timetable = nullptr;
};

TEST_F(OrdeDateTest, TwentyOneDatesFromTheSundayOfThisWeekByTheWallClock)
{
    struct Case {
        const char* what;
        const char* zone;
        QDateTime now;  // in the zone
        int w;
        QStringList expected;  // index: date, as "i=yyyy-MM-dd"
    };
    auto at = [](int y, int m, int d, int h, int min, const char* zone) {
        return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone(zone));
    };
    const Case cases[] = {
        {"Wednesday", "Asia/Shanghai", at(2016, 3, 9, 9, 0, "Asia/Shanghai"), 3,
         {"0=2016-03-06", "3=2016-03-09", "20=2016-03-26"}},
        {"Sunday", "Asia/Shanghai", at(2016, 3, 6, 0, 5, "Asia/Shanghai"), 0, {"0=2016-03-06", "20=2016-03-26"}},
        {"Saturday", "Asia/Shanghai", at(2016, 3, 12, 23, 55, "Asia/Shanghai"), 6,
         {"0=2016-03-06", "6=2016-03-12", "20=2016-03-26"}},
        {"across a month end", "Asia/Shanghai", at(2016, 1, 28, 12, 0, "Asia/Shanghai"), 4,
         {"0=2016-01-24", "7=2016-01-31", "8=2016-02-01", "20=2016-02-13"}},
        {"across a year end", "Asia/Shanghai", at(2015, 12, 30, 12, 0, "Asia/Shanghai"), 3,
         {"0=2015-12-27", "4=2015-12-31", "5=2016-01-01", "20=2016-01-16"}},
        {"29 February", "Asia/Shanghai", at(2016, 2, 29, 8, 0, "Asia/Shanghai"), 1,
         {"0=2016-02-28", "1=2016-02-29", "2=2016-03-01", "20=2016-03-19"}},
        // The clocks go back on Sunday 2023-10-29: that day has 25 hours.
        {"Berlin, Saturday before the change", "Europe/Berlin", at(2023, 10, 28, 0, 30, "Europe/Berlin"), 6,
         {"0=2023-10-22", "6=2023-10-28", "7=2023-10-29", "8=2023-10-30", "20=2023-11-11"}},
        // The same moment in UTC is still Friday; in Shanghai it is Saturday.
        {"the zone decides the day", "Asia/Shanghai",
         QDateTime(QDate(2016, 3, 11), QTime(20, 30), QTimeZone::utc()), 6, {"0=2016-03-06", "6=2016-03-12"}},
    };
    for (const Case& c : cases) {
        ui::Clock::setTimeZone(QTimeZone(c.zone));
        ui::Clock::setNow(c.now);
        EXPECT_EQ(KTOrdeDateViewController::getCurrentWeek(), c.w) << c.what;
        const QStringList dates = KTOrdeDateViewController::datesAround(ui::Clock::today());
        ASSERT_EQ(dates.size(), 21) << c.what;
        for (const QString& e : c.expected) {
            const int i = e.section('=', 0, 0).toInt();
            EXPECT_EQ(dates[i], e.section('=', 1)) << c.what << " index " << i;
        }
        // 21 distinct consecutive dates, today at index w.
        const QDate first = QDate::fromString(dates[0], "yyyy-MM-dd");
        EXPECT_EQ(first.dayOfWeek(), 7) << c.what;
        for (int i = 0; i < 21; ++i)
            EXPECT_EQ(dates[i], first.addDays(i).toString("yyyy-MM-dd")) << c.what << " index " << i;
        EXPECT_EQ(dates[c.w], ui::Clock::today().toString("yyyy-MM-dd")) << c.what;
    }

    // Another default locale changes neither the year nor the digits.
    ui::Clock::setTimeZone(QTimeZone("Asia/Shanghai"));
    ui::Clock::setNow(at(2016, 3, 9, 9, 0, "Asia/Shanghai"));
    const QStringList plain = KTOrdeDateViewController::datesAround(ui::Clock::today());
    for (const QLocale& locale : {QLocale(QLocale::Thai, QLocale::Thailand), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(KTOrdeDateViewController::datesAround(ui::Clock::today()), plain) << locale.name().toStdString();
        KTOrdeDateViewController* calendar = openCalendar(mondayAnswer());
        EXPECT_EQ(calendar->dateArr(), plain);
        EXPECT_EQ(calendar->dayButton(3)->titleForState(ui::ControlState::Normal), "09");
    }
}

TEST_F(OrdeDateTest, DayTitlesAndWorkDays)
{
    EXPECT_EQ(KTOrdeDateViewController::getDay("2016-03-05"), "05");
    EXPECT_EQ(KTOrdeDateViewController::getDay("2016-03"), "");
    EXPECT_EQ(KTOrdeDateViewController::getDay(""), "");

    KTOrdeDateViewController* calendar = openCalendar(mondayAnswer());
    ASSERT_EQ(calendar->dateArr().size(), 21);
    EXPECT_EQ(calendar->dateArr().first(), "2016-03-06");
    EXPECT_EQ(calendar->dateArr().last(), "2016-03-26");
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(calendar->dayButton(i)->titleForState(ui::ControlState::Normal),
                  QDate(2016, 3, 6).addDays(i).toString("dd"));
    // 03-07 twice, 03-09, 03-26; 03-27 lies beyond the calendar.
    EXPECT_EQ(enabledDays(calendar), (QList<int>{1, 3, 20}));
    const QColor working = KTSingletonClass::getColor("ADCF38");
    for (int i : {1, 3, 20})
        EXPECT_EQ(colourOf(calendar, i), working) << i;
    EXPECT_NE(colourOf(calendar, 0), working);
    EXPECT_EQ(calendar->tabV_List()->numberOfRowsInSection(0), 0);  // no day chosen
    EXPECT_EQ(calendar->outlet<ui::Label>("lab_NameSex")->text(), "王建国（男）");
    ui::test::screenshot(window(), "lessons_calendar_opened");

    // Titling the days again disables every one until the work days are marked.
    calendar->flashDataObject();
    EXPECT_TRUE(enabledDays(calendar).isEmpty());
    calendar->flashModels();
    EXPECT_EQ(enabledDays(calendar), (QList<int>{1, 3, 20}));
}

TEST_F(OrdeDateTest, ChoosingADayListsItsClassesAndRepaintsTheDayBefore)
{
    KTOrdeDateViewController* calendar = openCalendar(mondayAnswer());
    const QColor working = KTSingletonClass::getColor("ADCF38");
    ui::test::tap(calendar->dayButton(1));
    EXPECT_EQ(colourOf(calendar, 1), QColor(Qt::red));
    // Both work dates of 03-07, in answer order.
    EXPECT_EQ(rowTexts(calendar), (QStringList{"科目二|08:00--10:00|120元", "科目二|10:00--12:00|120元",
                                               "科目三|18:00--20:00|99元"}));
    EXPECT_EQ(calendar->heightForRowAtIndexPath(calendar->tabV_List(), {0, 0}), 60);
    ui::test::screenshot(window(), "lessons_calendar_day_chosen");

    ui::test::tap(calendar->dayButton(3));
    EXPECT_EQ(colourOf(calendar, 1), working);
    EXPECT_EQ(colourOf(calendar, 3), QColor(Qt::red));
    EXPECT_EQ(rowTexts(calendar), (QStringList{"其他|14:00--16:00|85.5元"}));

    ui::test::tap(calendar->dayButton(20));
    EXPECT_EQ(rowTexts(calendar), (QStringList{"科目三|08:00--10:00|100.00元"}));
    // A day without work takes no tap.
    ui::test::tap(calendar->dayButton(2));
    EXPECT_EQ(colourOf(calendar, 20), QColor(Qt::red));
    EXPECT_EQ(rowTexts(calendar).size(), 1);
    // The classes of the date beyond the calendar are grouped but unreachable.
    EXPECT_EQ(calendar->classesOn("2016-03-27").size(), 1);
}

TEST_F(OrdeDateTest, BookingSendsTheClassAndThisScreensSchool)
{
    answer("KRQM3040", standin::Reply::answer("1", "预约成功"));
    KTOrdeDateViewController* calendar = openCalendar(mondayAnswer());
    ui::test::tap(calendar->dayButton(3));
    auto* cell = qobject_cast<KTCalanderClassCell*>(calendar->tabV_List()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    ui::Button* book = cell->findChild<ui::Button*>();
    ASSERT_NE(book, nullptr);
    ui::test::tap(book);
    ASSERT_TRUE(waitForCount("KRQM3040", 1));
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    const QJsonObject params = lastParams("KRQM3040");
    EXPECT_EQ(params.value("dutyid").toString(), "B1");
    EXPECT_EQ(params.value("schoolcode").toString(), "JX028002");
    EXPECT_EQ(params.value("uid").toString(), "xueyuan01");
    EXPECT_EQ(ui::test::topAlert()->message(), OrderRequest::kSuccessMessage);
    EXPECT_EQ(ui::test::topAlert()->tag(), 0);
    ui::test::screenshot(window(), "lessons_calendar_booking_alert");
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);
    // Nothing changes: the same class can be booked again.
    EXPECT_EQ(colourOf(calendar, 3), QColor(Qt::red));
    answer("KRQM3040", standin::Reply::answer("0", "该课时已被预约"));
    ui::test::tap(book);
    ASSERT_TRUE(waitForCount("KRQM3040", 2));
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->message(), "该课时已被预约");
    EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), calendar);
}

TEST_F(OrdeDateTest, BackArrowToTheTimetableCloseToTheScreenBelowIt)
{
    KTOrdeDateViewController* calendar = openCalendar(mondayAnswer());
    ui::test::tapTag(calendar->view(), KTOrdeDateViewController::kTimetableTag);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), timetable);

    calendar = openCalendar(mondayAnswer());
    ui::test::tapTag(calendar->view(), KTOrdeDateViewController::kCloseTag);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), below);

    // Right over the root: "关闭" goes to the root.
    calendar = openCalendar(mondayAnswer(), false);
    ui::test::tapTag(calendar->view(), KTOrdeDateViewController::kCloseTag);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), base);
}

TEST_F(OrdeDateTest, BadAnswersEnableNoDayAndCrashNothing)
{
    QJsonObject refusedWithRecord = mondayAnswer();
    refusedWithRecord["code"] = "0";
    struct Case {
        const char* what;
        std::optional<QJsonObject> kept;
        const char* nameSex;  // what the header shows
        QList<int> enabled;
        QList<std::pair<int, QStringList>> rowsOfDays = {};  // a day's button, then the rows it lists
    };
    const Case cases[] = {
        {"no answer kept", std::nullopt, "", {}},
        {"refused", QJsonObject{{"code", "0"}, {"msg", "教练不存在"}}, "", {}},
        {"refused with a record: read all the same", refusedWithRecord, "王建国（男）", {1, 3, 20}},
        {"empty datas", QJsonObject{{"code", "1"}, {"datas", QJsonArray{}}}, "", {}},
        {"datas not a list", QJsonObject{{"code", "1"}, {"datas", "x"}}, "", {}},
        {"no workdates", QJsonObject{{"code", "1"}, {"datas", QJsonArray{QJsonObject{{"coachname", "王建国"}, {"coachsex", "男"}}}}},
         "王建国（男）", {}},
        {"workdates not a list", coachAnswer("x"), "王建国（男）", {}},
        {"odd work dates",
         coachAnswer(QJsonArray{"x", QJsonValue::Null, workdate(QJsonValue::Null, "2", QJsonArray{duty("N", "", "", "1")}),
                                workdate(20160307, "2", QJsonArray{duty("N", "", "", "1")}),
                                workdate("2016-03-08", QJsonValue::Null, QJsonValue::Null),
                                workdate("2016-03-10", "2", QJsonArray{"x", QJsonObject{{"dutyid", QJsonValue::Null}}})}),
         "王建国（男）", {2, 4}, {{2, {}}, {4, {"科目二|--|元", "科目二|--|元"}}}},
    };
    for (const Case& c : cases) {
        KTOrdeDateViewController* calendar = openCalendar(c.kept);
        EXPECT_EQ(calendar->outlet<ui::Label>("lab_NameSex")->text(), c.nameSex) << c.what;
        EXPECT_EQ(enabledDays(calendar), c.enabled) << c.what;
        EXPECT_EQ(calendar->outlet<ui::ImageView>("headImgf")->image().name(), "E_LearnTeacherCell_Img") << c.what;
        EXPECT_EQ(calendar->dayButton(0)->titleForState(ui::ControlState::Normal), "06") << c.what;
        if (QString(c.nameSex).isEmpty()) {
            EXPECT_EQ(calendar->outlet<ui::Label>("lab_Teachage")->text(), "") << c.what;
            EXPECT_EQ(calendar->outlet<ui::Label>("lab_Mobile")->text(), "") << c.what;
        }
        for (int i : c.enabled)
            ui::test::tap(calendar->dayButton(i));
        for (const auto& [day, rows] : c.rowsOfDays) {
            ui::test::tap(calendar->dayButton(day));
            EXPECT_EQ(rowTexts(calendar), rows) << c.what << ", day " << day;
        }
    }
}

TEST_F(OrdeDateTest, ShortScreenStretchesTheListToTheFoot)
{
    useShortScreen();
    KTOrdeDateViewController* calendar = openCalendar(mondayAnswer());
    ui::test::tap(calendar->dayButton(1));
    const ui::Rect list = calendar->tabV_List()->frame();
    EXPECT_EQ(list.y, 284);
    EXPECT_EQ(list.y + list.height, 480);
    ui::test::screenshot(window(), "lessons_calendar_320x480");
}

}  // namespace
}  // namespace lessons_test
