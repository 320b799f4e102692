// The road a learner takes to switch school: root → learn page → 预约学车 → coach list →
// 切换 → school list of his district → a school without written-out lessons → its coaches,
// against the stand-in's demo answers.
#include "home/HomeFixture.h"
#include "SchoolsFixture.h"

#include "lessons/KTLearnOrderViewController.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTypeCell.h"
#include "platform/lists/RefreshControl.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"
#include "schools/SchoolSelViewController.h"
#include "standin/DemoLessons.h"
#include "standin/DemoSchools.h"

using home_test::HomeTest;

TEST_F(HomeTest, LearnerSwitchesSchoolFromTheCoachList)
{
    remember();
    standin::DemoSchools::install(*standin);
    standin::DemoLessons::install(*standin);
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    // Where the location replay puts the learner.
    schools_test::locate(30.642, 104.043, "四川省", "成都市", "武侯区");

    ui::test::tapTag(root->view(), 19911025);
    ui::test::advance(500);
    ui::test::tapTag(nav->topViewController()->view(), 19911023);  // 预约学车
    ui::test::advance(500);
    auto* types = qobject_cast<KTLearnOrderViewController*>(nav->topViewController());
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(settle([types] { return !types->arr_Type().isEmpty(); }));
    ui::test::tap(qobject_cast<KTTypeCell*>(types->tab_List()->cellForRowAtIndexPath({0, 0}))->btn_Type());
    ui::test::advance(500);
    auto* coaches = qobject_cast<KTOrderTeacherViewController*>(nav->topViewController());
    ASSERT_NE(coaches, nullptr);
    ASSERT_TRUE(settle([coaches] { return !coaches->arr_DataSouce().isEmpty(); }));
    // The header names the school in use.
    auto schoolText = [coaches] {
        for (ui::Label* label : coaches->tab_List()->headerViewForSection(0)->findChildren<ui::Label*>())
            if (label->text().startsWith("   驾校名称："))
                return label->text();
        return QString();
    };
    EXPECT_EQ(schoolText(), "   驾校名称：成都蜀风驾校");

    ui::test::tapTag(coaches->tab_List()->headerViewForSection(0), KTOrderTeacherViewController::kSwitchTag);
    ui::test::advance(500);
    auto* list = qobject_cast<SchoolSelViewController*>(nav->topViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(settle([list] {
        return list->dataArr().size() == 3 && !list->ctrl_Refresh()->isRefreshing()
            && ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::None;
    }));
    // The demo learner's own school goes with the request.
    EXPECT_EQ(standin->requestsFor("KRQM3030").last().params().value("schoolcode").toString(), "JX028010");
    // The district's schools, nearest first; one whose lessons the stand-in makes.
    int row = -1;
    for (int i = 0; i < list->dataArr().size(); ++i) {
        EXPECT_EQ(list->dataArr().at(i).value("county").toString(), "武侯区");
        const QString code = list->dataArr().at(i).value("schoolcode").toString();
        if (row < 0 && code != "JX028010" && code != "JX028002")
            row = i;
    }
    ASSERT_GE(row, 0);
    const QString chosen = list->dataArr().at(row).value("schoolname").toString();
    const QString chosenCode = list->dataArr().at(row).value("schoolcode").toString();

    auto* table = list->view()->findChild<ui::TableView*>();
    ui::test::tap(table->cellForRowAtIndexPath({0, row}));
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), coaches);
    EXPECT_EQ(schoolText(), "   驾校名称：" + chosen);
    EXPECT_EQ(coaches->schoolCode(), chosenCode);
    // Its coaches, as any school's.
    ASSERT_TRUE(settle([coaches, chosenCode] {
        return coaches->schoolCode() == chosenCode && !coaches->arr_DataSouce().isEmpty();
    }));
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    ui::test::advance(1000);
    ui::test::screenshot(window(), "world_non_lesson_school_coaches");
}
