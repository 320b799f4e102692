// The exam booking road as a signed-in learner takes it: learn page → 我的考试 → 预约考试 on
// the one subject to book → an exam place → a plan → 预约考试 → back on the exam list, that
// subject booked, against the stand-in's demo answers.
#include "home/HomeFixture.h"

#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "schools/ExamListViewController.h"
#include "schools/ExamPlanViewController.h"
#include "schools/MyExamViewController.h"
#include "standin/DemoExams.h"

using home_test::HomeTest;

namespace {

QStringList labelsOf(ui::TableViewCell* cell)
{
    QStringList texts;
    for (auto* label : cell->contentView()->findChildren<ui::Label*>(Qt::FindDirectChildrenOnly))
        texts << label->text();
    return texts;
}

}  // namespace

TEST_F(HomeTest, LearnerBooksAnExamFromTheLearnPage)
{
    remember();
    standin::DemoExams::install(*standin);
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));

    ui::test::tapTag(root->view(), 19911025);
    ui::test::advance(500);
    ui::ViewController* learn = nav->topViewController();
    ASSERT_EQ(learn->storyboardIdentifier(), "KTLearnViewController");
    ASSERT_TRUE(settle());
    ui::test::screenshot(window(), "exam_road_0_learn_page");
    standin->clearRequests();
    const QStringList examCodes{"KRQM3085", "KRQM3090", "KRQM3095", "KRQM30100"};

    // 我的考试: 科目一 passed, 科目二 the one subject to book; the later ones are not listed yet.
    ui::test::tapButton(learn->view(), "我的考试");
    ui::test::advance(500);
    auto* exams = qobject_cast<MyExamViewController*>(nav->topViewController());
    ASSERT_NE(exams, nullptr);
    ASSERT_TRUE(settle([exams] { return exams->dataArr().size() == 2; }));
    auto* examTable = exams->view()->findChild<ui::TableView*>();
    ASSERT_EQ(examTable->numberOfRowsInSection(0), 2);
    const QStringList passedBefore = labelsOf(examTable->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(passedBefore.mid(0, 1), QStringList{"科目一"});
    EXPECT_EQ(passedBefore.last(), "得分：96");
    EXPECT_EQ(ui::test::buttonTitled(examTable->cellForRowAtIndexPath({0, 0})->contentView(), "预约考试"), nullptr);
    EXPECT_EQ(labelsOf(examTable->cellForRowAtIndexPath({0, 1})), QStringList{"科目二"});
    ui::test::screenshot(window(), "exam_road_1_my_exams_before");

    // 预约考试 on 科目二: the exam places.
    ui::test::tapButton(examTable->cellForRowAtIndexPath({0, 1}), "预约考试");
    ui::test::advance(500);
    auto* places = qobject_cast<ExamListViewController*>(nav->topViewController());
    ASSERT_NE(places, nullptr);
    ASSERT_TRUE(settle([places] { return places->dataArr().size() == 10 && !places->ctrl_Refresh()->isRefreshing(); }));
    ui::test::screenshot(window(), "exam_road_2_places");
    // Places that hold 科目二's exams.
    for (const QJsonObject& listed : places->dataArr())
        EXPECT_TRUE(standin::DemoExams::of(*standin)->subjectsAt(listed.value("examroomid").toString()).contains("2"))
            << listed.value("name").toString().toStdString();
    const QJsonObject place = places->dataArr().at(0);

    // A place: its plans.
    auto* placeTable = places->view()->findChild<ui::TableView*>();
    ui::test::tap(placeTable->cellForRowAtIndexPath({0, 0}));
    ui::test::advance(500);
    auto* plans = qobject_cast<ExamPlanViewController*>(nav->topViewController());
    ASSERT_NE(plans, nullptr);
    ASSERT_TRUE(settle([plans] { return !plans->dataArr().isEmpty(); }));
    ui::test::screenshot(window(), "exam_road_3_plans");
    const QJsonObject plan = plans->dataArr().at(1).toObject();

    // 预约考试 on the second plan: "预约成功", back on the exam list, which asks again.
    ui::ProgressHUD::clearHistory();
    auto* planTable = plans->view()->findChild<ui::TableView*>();
    ui::test::tapButton(planTable->cellForRowAtIndexPath({0, 1}), "预约考试");
    ASSERT_TRUE(settle([] {
        for (const auto& event : ui::ProgressHUD::history())
            if (event.text == "预约成功")
                return true;
        return false;
    }));
    ui::test::advance(500);
    ASSERT_TRUE(settle([this] { return standin->requestsFor("KRQM3085").size() == 2; }));
    ui::test::advance(1);
    EXPECT_EQ(nav->viewControllers(), (QList<ui::ViewController*>{root, learn, exams}));
    // 科目二 booked at that place and time; 科目一 as it was, and no other subject listed.
    ASSERT_EQ(examTable->numberOfRowsInSection(0), 2);
    EXPECT_EQ(labelsOf(examTable->cellForRowAtIndexPath({0, 0})), passedBefore);
    EXPECT_EQ(labelsOf(examTable->cellForRowAtIndexPath({0, 1})),
              (QStringList{"科目二", "考场：" + place.value("name").toString(),
                           "时间：" + plan.value("examtime").toString(), "状态：已预约待考试", "得分：等待考试"}));
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(ui::test::buttonTitled(examTable->cellForRowAtIndexPath({0, row})->contentView(), "预约考试"), nullptr);
    ui::test::advance(5000);
    ui::test::screenshot(window(), "world_my_exams_after_booking");

    // What the service received, in order.
    QList<standin::Request> sent;
    for (const standin::Request& request : standin->requests())
        if (examCodes.contains(request.code))
            sent << request;
    QStringList codes;
    for (const standin::Request& request : sent)
        codes << request.code;
    ASSERT_EQ(codes, (QStringList{"KRQM3085", "KRQM3090", "KRQM3095", "KRQM30100", "KRQM3085"}));
    EXPECT_EQ(sent[1].params().value("page").toString(), "1");
    EXPECT_EQ(sent[1].params().value("sorttype").toString(), "3");
    EXPECT_EQ(sent[2].params().value("examroomid"), place.value("examroomid"));
    const QJsonObject booking = sent[3].params();
    EXPECT_EQ(booking.value("uid").toString(), "xueyuan01");
    EXPECT_EQ(booking.value("schoolcode").toString(), "JX028010");
    EXPECT_EQ(booking.value("examroomid"), place.value("examroomid"));
    EXPECT_EQ(booking.value("examplancode"), plan.value("examplancode"));
}
