// The training hours against the stand-in's demo answers, signed in as the demo learner:
// root → learner page → 学时查询 → a subject-two item → the schools → a school → its coaches;
// and how the demo answers hang together.
#include "home/HomeFixture.h"

#include "lessons/SingleStudyDetailViewController.h"
#include "lessons/StudyHisViewController.h"
#include "lessons/TimeMangerViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "standin/DemoTraining.h"

#include <QJsonDocument>

namespace {

using home_test::sectionButton;

class TrainingRoadTest : public home_test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        standin::DemoTraining::install(*standin);
        remember();
    }
    template <class Screen> Screen* top()
    {
        ui::test::advance(500);
        return qobject_cast<Screen*>(nav->topViewController());
    }
    static QString rowText(ui::TableView* table, const ui::IndexPath& path, int label)
    {
        table->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Middle, false);
        ui::TableViewCell* cell = table->cellForRowAtIndexPath(path);
        const QList<ui::Label*> labels = cell ? cell->contentView()->findChildren<ui::Label*>() : QList<ui::Label*>();
        return label < labels.size() ? labels[label]->text() : QString();
    }
};

TEST_F(TrainingRoadTest, LearnerFollowsHisHoursDownToTheCoaches)
{
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    ui::test::tapTag(root->view(), 19911025);  // 我要学车
    ui::test::advance(500);
    ui::test::tap(sectionButton(nav->topViewController()->view(), "学时查询"));
    auto* hours = top<TimeMangerViewController>();
    ASSERT_NE(hours, nullptr);
    ASSERT_TRUE(settle([&] { return hours->dataArr().size() == 4; }));
    auto* table = hours->outlet<ui::TableView>("tableview");
    EXPECT_EQ(table->numberOfRowsInSection(1), 5);
    EXPECT_EQ(table->numberOfRowsInSection(2), 16);
    auto statusOf = [&](int section) { return table->headerViewForSection(section)->findChildren<ui::Label*>()[1]->text(); };
    EXPECT_EQ(statusOf(0), "已通过");
    EXPECT_EQ(statusOf(1), "培训中(共计19小时5分钟,9Km800m)");
    EXPECT_EQ(statusOf(2), "培训中(共计21小时30分钟,46Km350m)");
    EXPECT_EQ(statusOf(3), "未培训");
    EXPECT_EQ(rowText(table, {1, 0}, 0), "倒车入库");
    EXPECT_EQ(rowText(table, {2, 15}, 0), "夜考模拟灯光");
    table->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
    table->setContentOffset({0, 0});
    ui::test::screenshot(window(), "training_hours");

    // A subject-two item: the schools of subject two.
    ui::test::tap(table->cellForRowAtIndexPath({1, 2}));
    auto* schools = top<StudyHisViewController>();
    ASSERT_NE(schools, nullptr);
    ASSERT_TRUE(settle([&] { return schools->dataArr().size() == 2; }));
    EXPECT_EQ(standin->requestsFor("KRQM3075").last().params().value("subject").toString(), "2");
    auto* schoolTable = schools->outlet<ui::TableView>("tableview");
    EXPECT_EQ(rowText(schoolTable, {0, 0}, 1), "成都蜀风驾校");
    EXPECT_EQ(rowText(schoolTable, {0, 0}, 3), "14小时0分钟");
    EXPECT_EQ(rowText(schoolTable, {0, 0}, 5), "1542元");
    ui::test::screenshot(window(), "training_schools");

    // The second school: its coaches.
    ui::test::tap(schoolTable->cellForRowAtIndexPath({0, 1}));
    auto* coaches = top<SingleStudyDetailViewController>();
    ASSERT_NE(coaches, nullptr);
    ASSERT_TRUE(settle([&] { return coaches->dataArr().size() == 2; }));
    EXPECT_EQ(standin->requestsFor("KRQM3080").last().params().value("trainschoolcode").toString(), "JX028002");
    auto* coachTable = coaches->outlet<ui::TableView>("tableview");
    EXPECT_EQ(rowText(coachTable, {0, 0}, 1), "徐建国");
    EXPECT_EQ(rowText(coachTable, {0, 1}, 1), "马静");
    EXPECT_EQ(rowText(coachTable, {0, 1}, 3), "2小时5分钟");
    ui::test::screenshot(window(), "training_coaches");
}

}  // namespace
