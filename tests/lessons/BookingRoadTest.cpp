// The lesson booking road against the stand-in's demo answers, signed in as the demo
// learner: root → learner page → 预约学车 → a type → coaches → 科目三 → 预约 → a class.
#include "home/HomeFixture.h"

#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTLearnOrderViewController.h"
#include "lessons/KTOrderCell.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTeacherCell.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "lessons/KTTypeCell.h"
#include "lessons/KTView.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/system/Clock.h"
#include "platform/views/Button.h"
#include "schools/SchoolSelViewController.h"
#include "standin/DemoLessons.h"
#include "standin/DemoSchools.h"

namespace {

class BookingRoadTest : public home_test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        ui::Clock::setNow(QDateTime(QDate(2016, 3, 7), QTime(9, 30), ui::Clock::timeZone()));
        standin->setNow(ui::Clock::now());
        standin::DemoSchools::install(*standin);
        standin::DemoLessons::install(*standin);
        remember();
    }
    template <class Screen>
    Screen* top()
    {
        ui::test::advance(500);
        return qobject_cast<Screen*>(nav->topViewController());
    }
    static KTView* firstClass(KTTeacherOrderViewController* timetable)
    {
        for (ui::View* view : timetable->gridView() ? timetable->gridView()->subviews() : QList<ui::View*>())
            if (auto* cell = qobject_cast<KTView*>(view); cell && cell->mod_Class())
                return cell;
        return nullptr;
    }
};

TEST_F(BookingRoadTest, LearnerBooksAClassThenSwitchesSchool)
{
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    ui::test::tapTag(root->view(), 19911025);
    ui::test::advance(500);
    ui::test::tapTag(nav->topViewController()->view(), 19911023);  // 预约学车
    auto* types = top<KTLearnOrderViewController>();
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(settle([&] { return !types->arr_Type().isEmpty(); }));
    EXPECT_EQ(types->arr_Type().size(), 4);
    EXPECT_EQ(types->arr_Resent().size(), 2);
    ui::test::screenshot(window(), "lessons_road_training_types");

    auto* typeCell = qobject_cast<KTTypeCell*>(types->tab_List()->cellForRowAtIndexPath({0, 0}));
    ui::test::tap(typeCell->btn_Type());
    auto* coaches = top<KTOrderTeacherViewController>();
    ASSERT_NE(coaches, nullptr);
    ASSERT_TRUE(settle([&] { return !coaches->arr_DataSouce().isEmpty(); }));
    ui::test::tap(coaches->subject3());
    ASSERT_TRUE(settle([&] { return coaches->subject() == "3" && !coaches->arr_DataSouce().isEmpty(); }));
    auto* coachRow = qobject_cast<KTTeacherCell*>(coaches->tab_List()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(coachRow, nullptr);
    ui::test::tapButton(coachRow, "预约");
    auto* timetable = top<KTTeacherOrderViewController>();
    ASSERT_NE(timetable, nullptr);
    ASSERT_TRUE(settle([&] { return timetable->dic_Request().has_value(); }));
    // Monday 2016-03-07: every day to the calendar's last Saturday (20) and the Sunday after, once each.
    EXPECT_EQ(timetable->arr_Class().size(), 21);
    EXPECT_EQ(standin->requestsFor("KRQM3035").last().params().value("subject").toString(), "3");
    ui::test::screenshot(window(), "lessons_road_timetable");

    KTView* klass = firstClass(timetable);
    ASSERT_NE(klass, nullptr);
    ui::Button* book = klass->viewWithTag<ui::Button>(KTTeacherOrderViewController::kOrderTag);
    ui::test::tap(book);
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->tag(), 0);
    EXPECT_TRUE(ui::test::topAlert()->message().startsWith("订单提交成功后"));
    ui::test::screenshot(window(), "lessons_booking_success");
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);

    ui::test::tap(book);  // the same class again
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->message(), "该课时已被预约");
    EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
    ui::test::screenshot(window(), "lessons_booking_refused");
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);

    // A recent booking to its timetable.
    nav->popToViewController(types, false);
    ui::test::advance(500);
    auto* recent = qobject_cast<KTOrderCell*>(types->tab_List()->cellForRowAtIndexPath({1, 1}));
    ASSERT_NE(recent, nullptr);
    ui::test::tapButton(recent, "预约");
    auto* again = top<KTTeacherOrderViewController>();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(settle([&] { return again->dic_Request().has_value(); }));
    EXPECT_FALSE(again->arr_Class().isEmpty());
    const QJsonObject resentParams = standin->requestsFor("KRQM3035").last().params();
    EXPECT_EQ(resentParams.value("schoolcode").toString(), "JX028002");
    EXPECT_EQ(resentParams.value("ordertype").toString(), "");

    // 切换 → school list → the other school.
    nav->popToViewController(types, false);
    ui::test::advance(500);
    ui::test::tap(typeCell->btn_Type());
    coaches = top<KTOrderTeacherViewController>();
    ASSERT_TRUE(settle([&] { return !coaches->arr_DataSouce().isEmpty(); }));
    ui::test::tapTag(coaches->tab_List()->headerViewForSection(0), KTOrderTeacherViewController::kSwitchTag);
    auto* schools = top<SchoolSelViewController>();
    ASSERT_NE(schools, nullptr);
    ASSERT_TRUE(settle([schools] {
        return !schools->dataArr().isEmpty() && !schools->ctrl_Refresh()->isRefreshing()
            && ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::None;
    }));
    int row = -1;
    for (int i = 0; i < schools->dataArr().size(); ++i)
        if (schools->dataArr().at(i).value("schoolcode").toString() == "JX028002")
            row = i;
    ASSERT_GE(row, 0);
    auto* table = schools->view()->findChild<ui::TableView*>();
    table->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Top, false);
    ui::test::tap(table->cellForRowAtIndexPath({0, row}));
    ui::test::advance(500);
    ASSERT_EQ(nav->topViewController(), coaches);
    ASSERT_TRUE(settle([&] { return coaches->schoolCode() == "JX028002" && !coaches->arr_DataSouce().isEmpty(); }));
    EXPECT_EQ(standin->requestsFor("KRQM3020").last().params().value("schoolcode").toString(), "JX028002");
    coachRow = qobject_cast<KTTeacherCell*>(coaches->tab_List()->cellForRowAtIndexPath({0, 0}));
    ui::test::tapButton(coachRow, "预约");
    timetable = top<KTTeacherOrderViewController>();
    ASSERT_NE(timetable, nullptr);
    ASSERT_TRUE(settle([&] { return timetable->dic_Request().has_value(); }));
    const QJsonObject params = standin->requestsFor("KRQM3035").last().params();
    EXPECT_EQ(params.value("schoolcode").toString(), "JX028002");
    EXPECT_EQ(params.value("coachschoolcode").toString(), "JX028002");
    ui::test::tap(firstClass(timetable)->viewWithTag<ui::Button>(KTTeacherOrderViewController::kOrderTag));
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(standin->requestsFor("KRQM3040").last().params().value("schoolcode").toString(), "JX028002");
}

}  // namespace
