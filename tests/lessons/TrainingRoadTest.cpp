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

ui::Button* sectionButton(ui::View* root, const QString& caption)
{
    for (auto* label : root->findChildren<ui::Label*>())
        if (label->text() == caption)
            if (auto* button = qobject_cast<ui::Button*>(label->parentWidget()))
                return button;
    ADD_FAILURE() << "no section button " << caption.toStdString();
    return nullptr;
}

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

standin::Request request(const QJsonObject& params)
{
    standin::Request r;
    r.envelope = QJsonObject{{"datas", QJsonArray{params}}};
    return r;
}

QJsonArray datas(const standin::Reply& reply)
{
    return QJsonDocument::fromJson(reply.body).object().value("datas").toArray();
}

TEST(DemoTrainingTest, TotalsAgreeFromItemsToSchoolsAndCoaches)
{
    const standin::DemoTraining demo(standin::DemoTraining::load());
    const QJsonObject learner{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}};
    const QJsonArray subjects = datas(demo.hours(request(learner)));
    ASSERT_EQ(subjects.size(), 4);
    for (const QString subject : {"2", "3"}) {
        SCOPED_TRACE(subject.toStdString());
        const QJsonObject record = subjects.at(subject.toInt() - 1).toObject();
        int itemMinutes = 0;
        for (const QJsonValue& item : record.value("studytypes").toArray())
            itemMinutes += item["time"].toString().toInt();
        QJsonObject params = learner;
        params["subject"] = subject;
        int schoolMinutes = 0;
        const QJsonArray schools = datas(demo.schools(request(params)));
        ASSERT_EQ(schools.size(), 2);
        for (const QJsonValue& school : schools) {
            params["trainschoolcode"] = school["schoolcode"];
            int coachMinutes = 0;
            double coachFees = 0;
            const QJsonArray coaches = datas(demo.coaches(request(params)));
            EXPECT_EQ(coaches.size(), 2);
            for (const QJsonValue& coach : coaches) {
                coachMinutes += coach["traintime"].toString().toInt();
                coachFees += coach["trainexpense"].toString().toDouble();
            }
            EXPECT_EQ(school["traintime"].toString().toInt(), coachMinutes);
            EXPECT_EQ(school["trainexpense"].toString().toDouble(), coachFees);
            schoolMinutes += coachMinutes;
        }
        EXPECT_EQ(record["studytime"].toString().toInt(), itemMinutes);
        EXPECT_EQ(itemMinutes, schoolMinutes);
    }

    // Nobody else has trained; an unknown school or subject has no records.
    EXPECT_TRUE(datas(demo.hours(request({{"uid", "xueyuan02"}}))).isEmpty());
    EXPECT_TRUE(datas(demo.hours(request({}))).isEmpty());
    EXPECT_TRUE(datas(demo.schools(request({{"uid", "xueyuan02"}, {"subject", "2"}}))).isEmpty());
    EXPECT_TRUE(datas(demo.schools(request({{"uid", "xueyuan01"}, {"subject", "4"}}))).isEmpty());
    EXPECT_TRUE(datas(demo.coaches(request({{"uid", "xueyuan01"}, {"subject", "2"}, {"trainschoolcode", "JX9"}}))).isEmpty());
    EXPECT_TRUE(
        datas(demo.coaches(request({{"uid", "xueyuan02"}, {"subject", "2"}, {"trainschoolcode", "JX028010"}}))).isEmpty());
}

}  // namespace
