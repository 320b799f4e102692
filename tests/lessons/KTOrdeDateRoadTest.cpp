// From the coach list to a class booked on the calendar, against the stand-in's demo answers:
// coach list → a row → the coach page → back → "预约" → timetable → "日历" → a working day →
// a class → the booking alert → "关闭" → the coach list.
#include "LessonsFixture.h"

#include "core/Read.h"
#include "lessons/KTCalanderClassCell.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTE_TeacherClassModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTOrdeDateViewController.h"
#include "lessons/OrderRequest.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTeacherCell.h"
#include "lessons/KTTeacherDetailViewController.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"

namespace lessons_test {
namespace {

class OrdeDateRoadTest : public LessonsTest {
protected:
    template <class Screen>
    Screen* top()
    {
        ui::test::advance(500);
        return qobject_cast<Screen*>(nav->topViewController());
    }
};

TEST_F(OrdeDateRoadTest, CoachPageThenTimetableThenCalendarBooksAClassAndClosesToTheList)
{
    standin::DemoLessons::install(*standin);
    auto type = KTE_LearnTypeModel::withAnswer(QJsonObject{{"typeid", "1"}, {"typename", "普通班"}});
    auto* list = open<KTOrderTeacherViewController>("KTOrderTeacherViewController",
                                                   [type](KTOrderTeacherViewController* s) { s->setAModel(type); });
    ASSERT_TRUE(settle([&] { return !list->arr_DataSouce().isEmpty(); }));
    const QString coachid = Read::textOrEmpty(list->arr_DataSouce().first()->str_coachid());

    // A row opens the coach page with its comments.
    ui::test::tap(list->tab_List()->cellForRowAtIndexPath({0, 0}));
    auto* page = top<KTTeacherDetailViewController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settle([&] { return page->tab_List()->numberOfRowsInSection(0) > 0; }));
    EXPECT_EQ(lastParams("KRQM3025").value("coachid").toString(), coachid);
    EXPECT_FALSE(page->outlet<ui::Label>("lab_Contain")->text().isEmpty());
    ui::test::screenshot(window(), "lessons_road_coach_page");
    ui::test::tapTag(page->view(), 19911022);
    ASSERT_EQ(top<KTOrderTeacherViewController>(), list);

    // "预约" → the timetable → "日历".
    auto* row = qobject_cast<KTTeacherCell*>(list->tab_List()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    ui::test::tapButton(row, "预约");
    auto* timetable = top<KTTeacherOrderViewController>();
    ASSERT_NE(timetable, nullptr);
    ASSERT_TRUE(settle([&] { return timetable->dic_Request().has_value(); }));
    ui::test::tapButton(timetable->view(), "日历");
    auto* calendar = top<KTOrdeDateViewController>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->str_SchoolCode(), "JX028010");
    EXPECT_EQ(calendar->aModel(), timetable->aModel());
    EXPECT_EQ(calendar->outlet<ui::Label>("lab_NameSex")->text(),
              timetable->outlet<ui::Label>("lab_NameSex")->text());
    // Monday 2016-03-07: the demo works every day from today to Saturday 03-26 (index 20);
    // Sunday 03-06 is before today.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(calendar->dayButton(i)->isEnabled(), i >= 1) << i;
    // Tomorrow is given twice: its list ends with the evening class.
    ui::test::tap(calendar->dayButton(2));
    const auto tomorrow = calendar->arr_DataSource();
    ASSERT_GE(tomorrow.size(), 2);
    EXPECT_EQ(Read::textOrEmpty(tomorrow.last()->str_starttime()), "18:00");

    ui::test::tap(calendar->dayButton(1));
    ASSERT_FALSE(calendar->arr_DataSource().isEmpty());
    const QString dutyid = Read::textOrEmpty(calendar->arr_DataSource().first()->str_dutyid());
    auto* klass = qobject_cast<KTCalanderClassCell*>(calendar->tabV_List()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(klass, nullptr);
    ui::test::tapButton(klass, "预约");
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->message(), OrderRequest::kSuccessMessage);
    EXPECT_EQ(lastParams("KRQM3040").value("dutyid").toString(), dutyid);
    EXPECT_EQ(lastParams("KRQM3040").value("schoolcode").toString(), "JX028010");
    ui::test::screenshot(window(), "lessons_road_calendar_booked");
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);

    ui::test::tapButton(calendar->view(), "关闭");
    EXPECT_EQ(top<KTOrderTeacherViewController>(), list);
}

}  // namespace
}  // namespace lessons_test
