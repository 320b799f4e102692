// The back arrow of every lesson screen, tapped through the window as a finger does.
#include "LessonsFixture.h"

#include "lessons/HisInfoViewController.h"
#include "lessons/KTE_HistoryModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTOrdeDateViewController.h"
#include "lessons/KTTeacherDetailViewController.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "lessons/SingleStudyDetailViewController.h"
#include "lessons/StudyRecordsScreen.h"
#include "lessons/TeacherCommentViewController.h"
#include "platform/views/Button.h"
#include "standin/DemoCoach.h"
#include "standin/DemoHistory.h"
#include "standin/DemoTraining.h"

namespace lessons_test {
namespace {

class BackArrowTest : public LessonsTest {
protected:
    void SetUp() override
    {
        LessonsTest::SetUp();
        standin::DemoLessons::install(*standin);
        standin::DemoHistory::install(*standin);
        standin::DemoCoach::install(*standin);
        standin::DemoTraining::install(*standin);
        // The demo coach's learners are his own; the learner signed in here has none.
        answer("KRQM4020", standin::Reply::answer("1", ""));
    }
};

// The visible button that shows the back arrow, or nullptr.
ui::Button* backArrow(ui::View* root)
{
    for (ui::Button* button : root->findChildren<ui::Button*>()) {
        const QString image = button->imageForState(ui::ControlState::Normal).name();
        if (button->isVisibleTo(root) && image == QStringLiteral("Z_CommonImage_Back"))
            return button;
    }
    return nullptr;
}

TEST_F(BackArrowTest, EachScreensArrowPopsIt)
{
    // A demo coach and a past booking of the demo learner, for the screens opened with one.
    const auto coach = [] { return KTE_TeacherModel::withAnswer(QJsonObject{{"coachid", "JL01001"}}, "2"); };
    const QJsonObject booking{{"coachid", "JL01001"}, {"coachname", "王建国"}, {"date", "2016-03-01"},
                              {"starttime", "14:00"}, {"endtime", "15:00"}, {"orderid", "xueyuan01-H01"},
                              {"orderstatus", "2"}, {"schoolcode", "JX028010"}, {"schoolname", "成都蜀风驾校"},
                              {"commentStatus", "0"}, {"comment", ""}, {"reply", ""}};
    using Prepare = std::function<void(ui::ViewController*)>;
    const std::vector<std::pair<QString, Prepare>> screens = {
        {"KTLearnOrderViewController", {}},  // training types and recent bookings
        {"KTOrderTeacherViewController", {}},  // coach list
        {"KTTeacherDetailViewController",
         [&](ui::ViewController* s) {
             auto* page = qobject_cast<KTTeacherDetailViewController*>(s);
             page->setAModel(coach());
             page->setStr_SchoolCode("JX028010");
         }},
        {"KTTeacherOrderViewController",  // timetable
         [&](ui::ViewController* s) {
             auto* timetable = qobject_cast<KTTeacherOrderViewController*>(s);
             timetable->setAModel(coach());
             timetable->setStr_SchoolCode("JX028010");
         }},
        {"KTOrdeDateViewController",  // its calendar
         [&](ui::ViewController* s) {
             auto* calendar = qobject_cast<KTOrdeDateViewController*>(s);
             calendar->setAModel(coach());
             calendar->setStr_SchoolCode("JX028010");
         }},
        {"KTTeacherSelectedViewController", {}},  // coach filter
        {"TeacherCommentViewController",  // coach rating
         [&](ui::ViewController* s) {
             qobject_cast<TeacherCommentViewController*>(s)->setAMol(KTE_HistoryModel::withAnswer(booking));
         }},
        {"KTHistoryOrderViewController", {}},  // learner's bookings
        {"TeachWorkViewController", {}},  // coach bookings
        {"TeachHistoryViewController", {}},  // teaching history
        {"HisInfoViewController",  // one learner's trainings in the history
         [](ui::ViewController* s) {
             auto* history = qobject_cast<HisInfoViewController*>(s);
             history->setStudentuid("xueyuan01");
             history->setStuName("李明");
             history->setStartStr("2016-02-01");
             history->setEndStr("2016-03-07");
         }},
        {"TimeMangerViewController", {}},  // training hours
        {"StudyHisViewController",  // training records by school
         [](ui::ViewController* s) { dynamic_cast<StudyRecordsScreen*>(s)->setSubjectStr("2"); }},
        {"SingleStudyDetailViewController",  // training records by coach
         [](ui::ViewController* s) {
             auto* coaches = dynamic_cast<SingleStudyDetailViewController*>(s);
             coaches->setSubjectStr("2");
             coaches->setTrainschoolcode("JX028002");
         }},
    };
    for (const auto& [identifier, prepare] : screens) {
        SCOPED_TRACE(identifier.toStdString());
        ui::ViewController* screen = open<ui::ViewController>(identifier, prepare);
        ASSERT_NE(screen, nullptr);
        quietPeriod();
        ui::AlertView* alert = ui::test::topAlert();
        ASSERT_EQ(alert, nullptr) << alert->message().toStdString();
        ui::Button* arrow = backArrow(screen->view());
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->frame().x, 0);
        ui::test::tap(arrow);
        ui::test::advance(500);
        EXPECT_EQ(nav->topViewController(), base);
        EXPECT_EQ(nav->viewControllers().size(), 1);
    }
}

}  // namespace
}  // namespace lessons_test
