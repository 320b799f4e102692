// The coach's road against the stand-in's demo answers: signed in as "jiaolian01", root →
// teach page → bookings (a load-more, the done tab) → back → history → dates → search → a
// learner → the learner's trainings; and what the demo coach's service answers.
#include "home/HomeFixture.h"

#include "lessons/HisInfoViewController.h"
#include "lessons/TeachHistoryViewController.h"
#include "lessons/TeachWorkViewController.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableViewCell.h"
#include "platform/system/Clock.h"
#include "platform/views/Button.h"
#include "platform/views/DatePicker.h"
#include "platform/views/Label.h"
#include "platform/views/SegmentedControl.h"
#include "core/KTB_UserModel.h"
#include "standin/DemoCoach.h"

#include <QJsonDocument>

namespace {

class TeachRoadTest : public home_test::HomeTest {};

using home_test::sectionButton;

}  // namespace

TEST_F(TeachRoadTest, CoachReadsBookingsAndTrainingHistory)
{
    ui::Clock::setNow(QDateTime(QDate(2016, 3, 20), QTime(9, 0), ui::Clock::timeZone()));
    standin->setNow(ui::Clock::now());
    standin::DemoCoach::install(*standin);
    remember("jiaolian01", "123456");
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    EXPECT_EQ(KTSingletonClass::shareSingletonClass()->currentUid(), "jiaolian01");

    ui::test::tapTag(root->view(), 19911026);  // 我要教车
    ui::test::advance(500);
    ASSERT_EQ(nav->topViewController()->storyboardIdentifier(), "KTTeachViewController");
    ui::ViewController* teach = nav->topViewController();

    // Bookings: the first page, one load-more, the done tab.
    ui::test::tap(sectionButton(teach->view(), "学员预约"));
    ui::test::advance(500);
    auto* work = qobject_cast<TeachWorkViewController*>(nav->topViewController());
    ASSERT_NE(work, nullptr);
    ASSERT_TRUE(settle([&] { return work->dataArr_wait().size() == 10; }));
    auto* table = work->outlet<ui::TableView>("tableview");
    ui::test::dragTap(table, 0, -float(table->contentSize().height) - 200);
    ASSERT_TRUE(settle([&] { return work->dataArr_wait().size() == 20; }));
    EXPECT_EQ(work->dataArr_wait().first().value("date").toString(), "2016-03-21");
    auto* seg = work->outlet<ui::SegmentedControl>("seg");
    seg->setSelectedSegmentIndex(1);
    work->segmetClick(seg);
    ASSERT_TRUE(settle([&] { return work->dataArr_have().size() == 10; }));
    EXPECT_EQ(work->dataArr_have().first().value("date").toString(), "2016-03-19");
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    nav->popViewController(false);
    ui::test::advance(500);

    // History: the past two weeks.
    ui::test::tap(sectionButton(teach->view(), "培训历史"));
    ui::test::advance(500);
    auto* history = qobject_cast<TeachHistoryViewController*>(nav->topViewController());
    ASSERT_NE(history, nullptr);
    ui::test::tap(history->outlet<ui::Button>("startBtn"));
    ui::test::advance(200);
    history->outlet<ui::DatePicker>("datepick")->setDate(QDate(2016, 3, 6));
    ui::test::tapButton(history->outlet("pickBgView"), "确定");
    ui::test::advance(200);
    ui::test::tapButton(history->view(), "搜索");
    ASSERT_TRUE(settle([&] { return !history->dataArr().isEmpty(); }));
    EXPECT_EQ(standin->requestsFor("KRQM4015").last().params().value("starttime").toString(), "2016-03-06");
    // Twenty with his other learners and two with 李明, his lessons of 03-10 and 03-19.
    EXPECT_EQ(history->outlet<ui::Label>("totalNumLab")->text(), "22");
    ui::test::screenshot(window(), "teach_road_history");

    auto* rows = history->outlet<ui::TableView>("tableview");
    const QString name = history->dataArr().first().value("targetname").toString();
    ui::test::tap(rows->cellForRowAtIndexPath({0, 0}));
    auto* info = qobject_cast<HisInfoViewController*>(nav->topViewController());
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(settle([&] { return !info->dataArr().isEmpty(); }));
    EXPECT_EQ(info->outlet<ui::Label>("titleLab")->text(), name + "的培训");
    EXPECT_EQ(info->outlet<ui::TableView>("tableview")->numberOfRowsInSection(0),
              history->dataArr().first().value("trainfrequency").toString().toInt());
    ui::test::screenshot(window(), "teach_road_learner");
}

TEST_F(TeachRoadTest, DemoSignInAnswersByUid)
{
    standin::DemoCoach::install(*standin);
    struct Case {
        const char* uid;
        QString appcode;
    };
    for (const Case& c : {Case{"jiaolian01", "app02_nm"}, Case{"xueyuan01", "app01_nm"}, Case{"someone", "app01_nm"}}) {
        SCOPED_TRACE(c.uid);
        bool done = false;
        KTSingletonClass::sendLoginWithUid(c.uid, "123456", false, [&] { done = true; });
        ASSERT_TRUE(settle([&] { return done; }));
        const KTUserInfo* user = KTSingletonClass::shareSingletonClass()->obj_UserInfo().get();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->firstUserApp()->str_appcode(), c.appcode);
        EXPECT_EQ(KTSingletonClass::shareSingletonClass()->currentSchoolCode(), "JX028010");
    }
}
