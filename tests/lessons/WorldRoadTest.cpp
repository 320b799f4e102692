// One booking through the whole demo world, as the two demo accounts meet it: the learner
// books a class of the demo coach on the calendar, finds it in 我的预约 at its place, and the
// coach, signed in, finds it among his lessons to come (学员预约).
#include "home/HomeFixture.h"

#include "core/Read.h"
#include "lessons/KTCalanderClassCell.h"
#include "lessons/KTE_TeacherClassModel.h"
#include "lessons/KTE_SubjectModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTE_WaiteModel.h"
#include "lessons/KTHistoryOrderViewController.h"
#include "lessons/KTLearnOrderViewController.h"
#include "lessons/KTOrdeDateViewController.h"
#include "lessons/OrderRequest.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTeacherCell.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "lessons/KTTypeCell.h"
#include "lessons/TeachWorkViewController.h"
#include "platform/lists/TableView.h"
#include "platform/system/Clock.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "standin/DemoWorld.h"

namespace {

using home_test::sectionButton;

class WorldRoadTest : public home_test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // Monday 2016-03-07: the calendar's today is its button 1, tomorrow its button 2.
        ui::Clock::setNow(QDateTime(QDate(2016, 3, 7), QTime(9, 30), ui::Clock::timeZone()));
        standin->setNow(ui::Clock::now());
        standin::DemoWorld::install(*standin);
        remember();
    }
    template <class Screen> Screen* top()
    {
        ui::test::advance(500);
        return qobject_cast<Screen*>(nav->topViewController());
    }
    // The stand-in's clock and the phone's at the same moment.
    void setNow(const QDateTime& moment)
    {
        ui::Clock::setNow(moment);
        standin->setNow(ui::Clock::now());
    }
    // 预约学车 → 普通班 → the demo coach's timetable, from the root screen.
    KTTeacherOrderViewController* openDemoCoachTimetable(KTRootViewController* root)
    {
        ui::test::tapTag(root->view(), 19911025);
        ui::test::advance(500);
        ui::test::tapTag(nav->topViewController()->view(), 19911023);
        auto* types = top<KTLearnOrderViewController>();
        if (!types || !settle([&] { return !types->arr_Type().isEmpty(); }))
            return nullptr;
        ui::test::tap(qobject_cast<KTTypeCell*>(types->tab_List()->cellForRowAtIndexPath({0, 0}))->btn_Type());
        auto* coaches = top<KTOrderTeacherViewController>();
        if (!coaches || !settle([&] { return !coaches->arr_DataSouce().isEmpty(); }))
            return nullptr;
        EXPECT_EQ(Read::textOrEmpty(coaches->arr_DataSouce().first()->str_coachname()), "王建国");
        ui::test::tapButton(qobject_cast<KTTeacherCell*>(coaches->tab_List()->cellForRowAtIndexPath({0, 0})), "预约");
        auto* timetable = top<KTTeacherOrderViewController>();
        if (!timetable || !settle([&] { return timetable->dic_Request().has_value(); }))
            return nullptr;
        return timetable;
    }
    // Signs the demo coach in and opens 我要教车 → 学员预约 once its first page is there.
    TeachWorkViewController* openCoachLessons(KTRootViewController* root)
    {
        nav->popToRootViewController(false);
        ui::test::advance(500);
        bool signedIn = false;
        KTSingletonClass::sendLoginWithUid("jiaolian01", "123456", false, [&] {
            signedIn = true;
            root->flashViewStatus();
        });
        if (!settle([&] { return signedIn; }))
            return nullptr;
        EXPECT_EQ(KTSingletonClass::shareSingletonClass()->currentUid(), "jiaolian01");
        ui::test::tapTag(root->view(), 19911026);  // 我要教车
        ui::test::advance(500);
        ui::test::tap(sectionButton(nav->topViewController()->view(), "学员预约"));
        auto* work = top<TeachWorkViewController>();
        if (!work || !settle([&] { return work->dataArr_wait().size() == 10; }))
            return nullptr;
        return work;
    }
};

TEST_F(WorldRoadTest, ABookingOnTheCalendarIsInMyBookingsAndInTheCoachsLessons)
{
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));

    // 预约学车 → 普通班 → the demo coach → 预约 → 日历.
    auto* timetable = openDemoCoachTimetable(root);
    ASSERT_NE(timetable, nullptr);
    ui::ViewController* learnPage = nav->viewControllers().at(1);
    ui::test::tapButton(timetable->view(), "日历");
    auto* calendar = top<KTOrdeDateViewController>();
    ASSERT_NE(calendar, nullptr);

    // Tomorrow's first free class.
    ASSERT_TRUE(calendar->dayButton(2)->isEnabled());
    ui::test::tap(calendar->dayButton(2));
    ASSERT_FALSE(calendar->arr_DataSource().isEmpty());
    const auto klass = calendar->arr_DataSource().first();
    const QString start = Read::textOrEmpty(klass->str_starttime());
    const QString end = Read::textOrEmpty(klass->str_endtime());
    ui::test::tapButton(qobject_cast<KTCalanderClassCell*>(calendar->tabV_List()->cellForRowAtIndexPath({0, 0})), "预约");
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    ASSERT_EQ(ui::test::topAlert()->message(), OrderRequest::kSuccessMessage);
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);

    // 我的预约: the booking among the waiting ones, in order of its day and time.
    nav->popToViewController(learnPage, false);
    ui::test::advance(500);
    ui::test::tapTag(learnPage->view(), 19911024);
    auto* bookings = top<KTHistoryOrderViewController>();
    ASSERT_NE(bookings, nullptr);
    ASSERT_TRUE(settle([&] { return bookings->arr_Waite().size() == 10; }));
    int row = -1;
    QString previous;
    for (int i = 0; i < bookings->arr_Waite().size(); ++i) {
        const auto& booking = bookings->arr_Waite().at(i);
        const QString when = Read::textOrEmpty(booking->str_date()) + " " + Read::textOrEmpty(booking->str_starttime());
        EXPECT_LE(previous, when);
        previous = when;
        if (when == "2016-03-08 " + start) {
            row = i;
            EXPECT_EQ(Read::textOrEmpty(booking->str_endtime()), end);
            EXPECT_EQ(Read::textOrEmpty(booking->str_coachname()), "王建国");
        }
    }
    ASSERT_GE(row, 0) << "the booking of 2016-03-08 " << start.toStdString() << " is not on the first page";
    bookings->tabV_List()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
    ui::test::advance(1);
    ui::test::screenshot(window(), "world_my_bookings_with_the_new_booking");

    // Signed in as the demo coach: 我要教车 → 学员预约 lists it on its day, in time order.
    auto* work = openCoachLessons(root);
    ASSERT_NE(work, nullptr);
    int lesson = -1;
    previous.clear();
    for (int i = 0; i < work->dataArr_wait().size(); ++i) {
        const QJsonObject& record = work->dataArr_wait().at(i);
        const QString when = record.value("date").toString() + " " + record.value("starttime").toString();
        EXPECT_LE(previous, when);
        previous = when;
        if (when == "2016-03-08 " + start) {
            lesson = i;
            EXPECT_EQ(record.value("studentname").toString(), "李明");
        }
    }
    ASSERT_GE(lesson, 0);
    work->outlet<ui::TableView>("tableview")->scrollToRowAtIndexPath({0, lesson}, ui::TableViewScrollPosition::Middle, false);
    ui::test::advance(1);
    ui::test::screenshot(window(), "world_coach_lessons_with_the_new_booking");
}

TEST_F(WorldRoadTest, TheTimetableListsEachDateOnceInOrderAndNoClassThatHasBegun)
{
    // Monday 13:09: today's morning classes have begun.
    setNow(QDateTime(QDate(2016, 3, 7), QTime(13, 9), ui::Clock::timeZone()));
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    auto* timetable = openDemoCoachTimetable(root);
    ASSERT_NE(timetable, nullptr);

    // One block per date, the dates in order, each date's classes in time order; today's
    // classes (if any is left) from the hour on.
    ASSERT_GE(timetable->arr_Class().size(), 15);
    QString previousDate;
    for (const auto& workdate : timetable->arr_Class()) {
        const QString date = Read::textOrEmpty(workdate->str_date());
        EXPECT_LT(previousDate, date);
        previousDate = date;
        QString previousEnd;
        for (const auto& klass : workdate->arr_duties()) {
            const QString start = Read::textOrEmpty(klass->str_starttime());
            EXPECT_LE(previousEnd, start) << date.toStdString();
            previousEnd = Read::textOrEmpty(klass->str_endtime());
            if (date == "2016-03-07") {
                EXPECT_GT(start, "13:09");
            }
        }
    }
    EXPECT_EQ(Read::textOrEmpty(timetable->arr_Class().last()->str_date()), "2016-03-27");
    ui::test::screenshot(window(), "world_timetable_in_order");

    // The calendar: today, when it has a class left, lists only those from the hour on.
    ui::test::tapButton(timetable->view(), "日历");
    auto* calendar = top<KTOrdeDateViewController>();
    ASSERT_NE(calendar, nullptr);
    if (calendar->dayButton(1)->isEnabled()) {
        ui::test::tap(calendar->dayButton(1));
        for (const auto& klass : calendar->arr_DataSource())
            EXPECT_GT(Read::textOrEmpty(klass->str_starttime()), "13:09");
    }
}

TEST_F(WorldRoadTest, TheLearnersLessonWithTheDemoCoachIsInTheCoachsLessons)
{
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));

    // 我的预约: the first waiting booking, tomorrow with 王建国.
    ui::test::tapTag(root->view(), 19911025);
    ui::test::advance(500);
    ui::test::tapTag(nav->topViewController()->view(), 19911024);
    auto* bookings = top<KTHistoryOrderViewController>();
    ASSERT_NE(bookings, nullptr);
    ASSERT_TRUE(settle([&] { return bookings->arr_Waite().size() == 10; }));
    const auto first = bookings->arr_Waite().first();
    EXPECT_EQ(Read::textOrEmpty(first->str_coachname()), "王建国");
    const QString date = Read::textOrEmpty(first->str_date());
    const QString start = Read::textOrEmpty(first->str_starttime());
    const QString end = Read::textOrEmpty(first->str_endtime());
    EXPECT_EQ(date, "2016-03-08");
    ui::test::screenshot(window(), "world_learner_same_lesson_in_my_bookings");

    // 学员预约 of the demo coach: the same lesson, with 李明, first among his lessons to come.
    auto* work = openCoachLessons(root);
    ASSERT_NE(work, nullptr);
    const QJsonObject lesson = work->dataArr_wait().first();
    EXPECT_EQ(lesson.value("date").toString(), date);
    EXPECT_EQ(lesson.value("starttime").toString(), start);
    EXPECT_EQ(lesson.value("endtime").toString(), end);
    EXPECT_EQ(lesson.value("studentname").toString(), "李明");
    EXPECT_EQ(KTSingletonClass::cacluteSubject(lesson.value("subject")), first->str_Subject());
    ui::test::screenshot(window(), "world_learner_and_coach_same_lesson");
}

}  // namespace
