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

// The section button whose caption is this text.
ui::Button* sectionButton(ui::View* root, const QString& caption)
{
    for (auto* label : root->findChildren<ui::Label*>())
        if (label->text() == caption)
            if (auto* button = qobject_cast<ui::Button*>(label->parentWidget()))
                return button;
    ADD_FAILURE() << "no section button " << caption.toStdString();
    return nullptr;
}

standin::Request request(const QString& code, const QJsonObject& params)
{
    standin::Request r;
    r.code = code;
    r.envelopeValid = true;
    r.envelope = QJsonObject{{"datas", QJsonArray{params}}};
    return r;
}

QJsonObject answerOf(const standin::Reply& reply)
{
    return QJsonDocument::fromJson(reply.body).object();
}

}  // namespace

TEST_F(TeachRoadTest, CoachReadsBookingsAndTrainingHistory)
{
    ui::Clock::setNow(QDateTime(QDate(2016, 3, 20), QTime(9, 0), ui::Clock::timeZone()));
    standin->setToday(ui::Clock::today());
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
    EXPECT_EQ(history->outlet<ui::Label>("totalNumLab")->text(), "21");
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

TEST(DemoCoachTest, AnswersForTheDemoCoach)
{
    const standin::DemoCoach coach(standin::DemoCoach::load());
    const QDate today(2016, 3, 20);
    const QJsonObject me{{"uid", "jiaolian01"}, {"schoolcode", "JX028010"}};
    auto with = [&](QJsonObject params) {
        for (auto it = me.begin(); it != me.end(); ++it)
            params.insert(it.key(), it.value());
        return params;
    };

    // Pages of 10 from page 1; the waiting lessons lie ahead, the done ones behind.
    struct Page {
        bool waiting;
        QString page;
        int count;
    };
    for (const Page& p : {Page{true, "1", 10}, Page{true, "3", 5}, Page{true, "4", 0}, Page{true, "0", 0},
                          Page{false, "3", 10}, Page{false, "4", 0}}) {
        SCOPED_TRACE(p.page.toStdString() + (p.waiting ? " waiting" : " done"));
        const auto r = request(p.waiting ? "KRQM405" : "KRQM4010", with({{"page", p.page}}));
        const QJsonArray datas = answerOf(p.waiting ? coach.waiting(r, today) : coach.done(r, today)).value("datas").toArray();
        EXPECT_EQ(datas.size(), p.count);
        for (const QJsonValue& v : datas) {
            const QDate day = QDate::fromString(v["date"].toString(), "yyyy-MM-dd");
            EXPECT_TRUE(p.waiting ? day > today : day < today) << day.toString().toStdString();
            EXPECT_FALSE(v["studentname"].toString().isEmpty());
            EXPECT_FALSE(v["studentmobile"].toString().isEmpty());
            EXPECT_TRUE(v["subject"] == "2" || v["subject"] == "3");
        }
    }
    // Another user has no bookings.
    EXPECT_TRUE(answerOf(coach.waiting(request("KRQM405", {{"uid", "xueyuan01"}, {"page", "1"}}), today))
                    .value("datas").toArray().isEmpty());

    // The history sums per learner and in total; an empty period or a start after the end
    // gives an empty "datas".
    const QJsonObject all = answerOf(coach.history(request("KRQM4015", with({{"starttime", "2016-01-01"}, {"endtime", "2016-03-19"}})), today));
    const QJsonObject sum = all.value("datas").toArray().first().toObject();
    EXPECT_EQ(sum.value("trainfrequencys").toString(), "30");
    int count = 0, minutes = 0;
    for (const QJsonValue& d : sum.value("details").toArray()) {
        count += d["trainfrequency"].toString().toInt();
        minutes += d["traintime"].toString().toInt();
    }
    EXPECT_EQ(count, 30);
    EXPECT_EQ(QString::number(minutes), sum.value("traintimesum").toString());
    for (const auto& [start, end] : {std::pair{"2016-03-20", "2016-04-30"}, std::pair{"2016-03-19", "2016-03-01"},
                                     std::pair{"bad", "2016-03-19"}}) {
        const QJsonObject none = answerOf(coach.history(request("KRQM4015", with({{"starttime", start}, {"endtime", end}})), today));
        EXPECT_EQ(none.value("code").toString(), "1");
        EXPECT_TRUE(none.value("datas").toArray().isEmpty()) << start;
    }

    // One learner's trainings; a learner who is not the coach's is refused.
    const QJsonArray mine = answerOf(coach.learnerHistory(
        request("KRQM4020", with({{"starttime", "2016-01-01"}, {"endtime", "2016-03-19"}, {"studentuid", "xueyuan01"}})), today))
                                .value("datas").toArray();
    EXPECT_FALSE(mine.isEmpty());
    for (const QJsonValue& t : mine)
        EXPECT_TRUE(t["traintime"].toString().startsWith("2016-0"));
    for (const char* stranger : {"xueyuan99", ""}) {
        const QJsonObject refused = answerOf(coach.learnerHistory(
            request("KRQM4020", with({{"starttime", "2016-01-01"}, {"endtime", "2016-03-19"}, {"studentuid", stranger}})), today));
        EXPECT_EQ(refused.value("code").toString(), "0");
        EXPECT_EQ(refused.value("msg").toString(), "无权查看该学员的培训记录");
    }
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
