// The road a learner takes to switch school: root → learn page → 预约学车 → coach list →
// 切换 → school list → a school, against the stand-in's demo answers.
#include "home/HomeFixture.h"

#include "lessons/KTOrderTeacherViewController.h"
#include "platform/lists/RefreshControl.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "schools/SchoolSelViewController.h"
#include "standin/DemoSchools.h"

using home_test::HomeTest;

TEST_F(HomeTest, LearnerSwitchesSchoolFromTheCoachList)
{
    remember();
    standin::DemoSchools::install(*standin);
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));

    ui::test::tapTag(root->view(), 19911025);
    ui::test::advance(500);
    ui::test::tapTag(nav->topViewController()->view(), 19911023);  // 预约学车
    ui::test::advance(500);
    ASSERT_EQ(nav->topViewController()->storyboardIdentifier(), "KTLearnOrderViewController");
    ui::test::tapTag(nav->topViewController()->view(), 19911023);  // 选择教练
    ui::test::advance(500);
    auto* coaches = qobject_cast<KTOrderTeacherViewController*>(nav->topViewController());
    ASSERT_NE(coaches, nullptr);
    auto* schoolLabel = qobject_cast<ui::Label*>(coaches->outlet("lab_School"));
    ASSERT_NE(schoolLabel, nullptr);
    EXPECT_EQ(schoolLabel->text(), "   驾校名称：成都蜀风驾校");

    ui::test::tapTag(coaches->view(), KTOrderTeacherViewController::kSwitchTag);
    ui::test::advance(500);
    auto* list = qobject_cast<SchoolSelViewController*>(nav->topViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(settle([list] {
        return list->dataArr().size() == 10 && !list->ctrl_Refresh()->isRefreshing()
            && ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::None;
    }));
    // The demo learner's own school goes with the request.
    EXPECT_EQ(standin->requestsFor("KRQM3030").last().params().value("schoolcode").toString(), "JX028010");
    const QString chosen = list->dataArr().at(1).value("schoolname").toString();
    const QString chosenCode = list->dataArr().at(1).value("schoolcode").toString();

    auto* table = list->view()->findChild<ui::TableView*>();
    ui::test::tap(table->cellForRowAtIndexPath({0, 1}));
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), coaches);
    EXPECT_EQ(schoolLabel->text(), "   驾校名称：" + chosen);
    EXPECT_EQ(coaches->schoolCode(), chosenCode);
}
