// The learner's bookings: what each tab asks for and when, how the pages of each tab add up
// and start over, where an answer goes, what the rows show and what bad answers leave.
#include "LessonsFixture.h"

#include "core/Read.h"
#include "lessons/KTHistoryCell.h"
#include "lessons/KTHistoryOrderViewController.h"
#include "lessons/TeacherCommentViewController.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "standin/DemoHistory.h"

#include <QJsonDocument>
#include <map>

using namespace lessons_test;

namespace {

// A page of bookings named after the tab and page ("w2-0" ... for the waiting page 2).
QJsonArray bookings(const QString& prefix, int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1-%2").arg(prefix).arg(i);
        records.append(QJsonObject{{"date", "2016-03-08"}, {"starttime", "08:00"}, {"endtime", "09:00"},
                                   {"schoolname", "成都蜀风驾校"}, {"coachname", name}, {"coachmobile", "13928010000"},
                                   {"subject", "2"}, {"price", "120"}, {"paystatus", "1"}, {"orderid", name},
                                   {"commentStatus", "0"}, {"comment", ""}, {"reply", ""}});
    }
    return records;
}

const QString kWaite = QStringLiteral("KRQM3045");
const QString kHistory = QStringLiteral("KRQM3055");

class HistoryOrderTest : public LessonsTest {
protected:
    enum class Mode { Pages, Refuse, Fail };

    // Both lists answer 10 bookings a page up to `lastFull`, and an empty page after it,
    // unless their mode says otherwise.
    void pagedAnswers(int lastFull = 4)
    {
        for (const QString& code : {kWaite, kHistory}) {
            standin->setHandler(code, [this, code, lastFull](const standin::Request& request) {
                switch (modes[code]) {
                case Mode::Refuse: return standin::Reply::answer("0", "预约信息有误");
                case Mode::Fail: return closed();
                case Mode::Pages: break;
                }
                const QString page = request.params().value("page").toString();
                const QString prefix = QString(code == kWaite ? "w" : "h") + page;
                return standin::Reply::answer("1", "", bookings(prefix, page.toInt() <= lastFull ? 10 : 0));
            });
        }
    }
    KTHistoryOrderViewController* openBookings()
    {
        screen = open<KTHistoryOrderViewController>("KTHistoryOrderViewController");
        EXPECT_TRUE(settle([&] { return sentCount(kWaite) >= 1 && sentCount(kHistory) >= 1; }));
        quietPeriod();
        return screen;
    }
    ui::TableView* table() const { return screen->tabV_List(); }
    ui::RefreshControl* control() const { return screen->ctrl_Refresh(); }
    QString tabImage() const
    {
        return screen->view_Switch()->viewWithTag<ui::ImageView>(19991022)->image().name();
    }
    QStringList pagesSent(const QString& code) const
    {
        QStringList pages;
        for (const standin::Request& request : standin->requestsFor(code))
            pages << request.params().value("page").toString();
        return pages;
    }
    void tapTab(int tag)
    {
        ui::test::tapTag(screen->view(), tag);
        ui::test::processEvents();
    }
    // The coach names of the rows the table shows.
    QStringList shownNames() const
    {
        QStringList names;
        const int rows = table()->numberOfRowsInSection(0);
        for (int row = 0; row < rows; ++row)
            names << (screen->bol_isHistory() ? Read::textOrEmpty(screen->arr_History().at(row)->str_coachname())
                                              : Read::textOrEmpty(screen->arr_Waite().at(row)->str_coachname()));
        return names;
    }
    // A finger scrolls to the end of the list; once the automatic loads are used up, it taps
    // the footer. Waits for the answer.
    void loadMore(const QString& code)
    {
        const qsizetype before = sentCount(code);
        ui::test::dragTap(table(), 0, -float(table()->contentSize().height) - 200);
        if (!control()->isLoadMoreRefreshing()) {
            EXPECT_EQ(control()->footerText(), "没有更多了");
            ui::test::tap(control()->footerView());
        }
        EXPECT_TRUE(settle([&] { return sentCount(code) > before; }));
        quietPeriod();
    }
    void pullDown(const QString& code)
    {
        const qsizetype before = sentCount(code);
        control()->startPullDownRefreshing();
        EXPECT_TRUE(settle([&] { return sentCount(code) > before; }));
        quietPeriod();
    }

    std::map<QString, Mode> modes{{kWaite, Mode::Pages}, {kHistory, Mode::Pages}};
    KTHistoryOrderViewController* screen = nullptr;
};

}  // namespace

TEST_F(HistoryOrderTest, StartAsksForBothFirstPagesAndTabsSwitchWithoutRequests)
{
    pagedAnswers();
    openBookings();
    EXPECT_EQ(pagesSent(kWaite), QStringList{"1"});
    EXPECT_EQ(pagesSent(kHistory), QStringList{"1"});
    for (const QString& code : {kWaite, kHistory})
        EXPECT_EQ(lastParams(code), (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}, {"page", "1"}}));
    EXPECT_FALSE(screen->bol_isHistory());
    EXPECT_EQ(tabImage(), "E_HistoryImage_LeftImg");
    EXPECT_EQ(shownNames().first(), "w1-0");
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height, 191);
    EXPECT_TRUE(control()->showsStatusText());

    struct Step {
        int tag;
        bool history;
        QString image;
        QString first;
    };
    for (const Step& step : {Step{19911024, true, "E_HistoryImage_RightImg", "h1-0"},
                             Step{19911024, true, "E_HistoryImage_RightImg", "h1-0"},
                             Step{19911023, false, "E_HistoryImage_LeftImg", "w1-0"},
                             Step{19911024, true, "E_HistoryImage_RightImg", "h1-0"}}) {
        SCOPED_TRACE(step.tag);
        tapTab(step.tag);
        EXPECT_EQ(screen->bol_isHistory(), step.history);
        EXPECT_EQ(tabImage(), step.image);
        EXPECT_EQ(shownNames().size(), 10);
        EXPECT_EQ(shownNames().first(), step.first);
    }
    // A past booking without a comment: a row 70 high.
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height, 70);
    quietPeriod();
    EXPECT_EQ(sentCount(kWaite) + sentCount(kHistory), 2);

    // The back button.
    ui::test::tapTag(screen->view(), 19911022);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), base);
}

TEST_F(HistoryOrderTest, ATabOpensAtItsFirstBookingWhereverTheOtherWasLeft)
{
    pagedAnswers();
    openBookings();
    for (const int tag : {19911024, 19911023}) {
        SCOPED_TRACE(tag);
        ui::test::dragTap(table(), 0, -150);
        ASSERT_GT(table()->contentOffset().y, 100);
        tapTab(tag);
        EXPECT_EQ(table()->contentOffset().y, table()->minimumContentOffset().y);
        EXPECT_EQ(table()->indexPathForRowAtPoint({10, table()->contentOffset().y + 1}).row, 0);
    }
}

TEST_F(HistoryOrderTest, EachTabPagesOnItsOwnAndPullDownsReplaceOnlyWhenPageOneArrives)
{
    pagedAnswers();
    openBookings();
    tapTab(19911024);

    struct Step {
        const char* what;
        bool pull;  // a pull-down, else a load-more
        Mode mode;
        QString page;   // the page sent
        int rows;       // rows of the past tab afterwards
        QString last;   // the last row's name
        QString alert;  // the refusal alert's message, if any
        QString error;  // the overlay's error, if any
    };
    const std::vector<Step> steps = {
        {"load-more", false, Mode::Pages, "2", 20, "h2-9", {}, {}},
        {"load-more at 2", false, Mode::Pages, "3", 30, "h3-9", {}, {}},
        {"load-more at 3 sends 4", false, Mode::Pages, "4", 40, "h4-9", {}, {}},
        {"refused load-more", false, Mode::Refuse, "5", 40, "h4-9", "预约信息有误", {}},
        {"the same page again, empty", false, Mode::Pages, "5", 40, "h4-9", {}, {}},
        {"failed load-more", false, Mode::Fail, "6", 40, "h4-9", {}, "获取信息失败，请检查网络"},
        {"the same page again", false, Mode::Pages, "6", 40, "h4-9", {}, {}},
        {"failed pull-down keeps the rows", true, Mode::Fail, "1", 40, "h4-9", {}, "获取信息失败，请检查网络"},
        {"refused pull-down keeps them too", true, Mode::Refuse, "1", 40, "h4-9", "预约信息有误", {}},
        {"then the page after the rows", false, Mode::Pages, "7", 40, "h4-9", {}, {}},
        {"pull-down replaces", true, Mode::Pages, "1", 10, "h1-9", {}, {}},
        {"and pages on from 1", false, Mode::Pages, "2", 20, "h2-9", {}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        modes[kHistory] = step.mode;
        ui::ProgressHUD::clearHistory();
        if (step.pull)
            pullDown(kHistory);
        else
            loadMore(kHistory);
        EXPECT_EQ(pagesSent(kHistory).last(), step.page);
        EXPECT_EQ(screen->arr_History().size(), step.rows);
        EXPECT_EQ(table()->numberOfRowsInSection(0), step.rows);
        EXPECT_EQ(shownNames().last(), step.last);
        EXPECT_FALSE(control()->isRefreshing());
        EXPECT_EQ(ui::test::lastOverlayError(), step.error);
        ui::AlertView* alert = ui::test::topAlert();
        ASSERT_EQ(alert != nullptr, !step.alert.isNull());
        if (alert) {
            EXPECT_EQ(alert->title(), "温馨提示");
            EXPECT_EQ(alert->message(), step.alert);
            EXPECT_EQ(alert->tag(), 19951023);
            // The alert is not hidden behind the overlay's mask.
            EXPECT_NE(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Status);
            ui::test::pressAlertButton("确定");
        }
        ui::test::advance(3000);
    }
    EXPECT_EQ(screen->str_CurrentPageHistory(), "2");

    // The waiting tab kept its own list and counter.
    EXPECT_EQ(pagesSent(kWaite), QStringList{"1"});
    EXPECT_EQ(screen->arr_Waite().size(), 10);
    EXPECT_EQ(screen->str_CurrentPageWaite(), "1");
    tapTab(19911023);
    loadMore(kWaite);
    EXPECT_EQ(pagesSent(kWaite), (QStringList{"1", "2"}));
    EXPECT_EQ(shownNames().last(), "w2-9");
    EXPECT_EQ(pagesSent(kHistory).size(), int(steps.size()) + 1);
    EXPECT_EQ(screen->str_CurrentPageHistory(), "2");
}

TEST_F(HistoryOrderTest, AnswersGoToTheirOwnTabAndALateOneIsDropped)
{
    pagedAnswers();
    // The past tab's first page comes late: the tab is shown empty until it comes.
    answer(kHistory, standin::Reply::answer("1", "", bookings("slow", 3)));
    standin->hold(kHistory);
    screen = open<KTHistoryOrderViewController>("KTHistoryOrderViewController");
    ASSERT_TRUE(ui::test::waitUntil([&] { return screen->arr_Waite().size() == 10; }));
    tapTab(19911024);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    standin->release(kHistory);
    ASSERT_TRUE(settle([&] { return screen->arr_History().size() == 3; }));
    EXPECT_EQ(shownNames(), (QStringList{"slow-0", "slow-1", "slow-2"}));

    // A page-2 answer that comes after a pull-down restarted the list is dropped; the
    // pull-down's page 1 replaces the rows.
    pagedAnswers();
    const standin::Reply late = standin::Reply::answer("1", "", bookings("late", 10));
    answer(kHistory, late);
    standin->hold(kHistory);
    screen->beginLoadMoreRefreshing();
    ASSERT_TRUE(waitForRequest(kHistory, 2));
    pagedAnswers();
    control()->startPullDownRefreshing();
    ASSERT_TRUE(ui::test::waitUntil([&] { return shownNames().value(0) == "h1-0"; }));
    // Page 2's answer comes after the restarted list's first page.
    standin->release(kHistory);
    quietPeriod();
    EXPECT_EQ(pagesSent(kHistory), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(shownNames().size(), 10);
    EXPECT_EQ(shownNames().first(), "h1-0");
    EXPECT_EQ(shownNames().last(), "h1-9");

    // The waiting tab's load-more answer lands in its own list while the past tab shows.
    answer(kWaite, late);
    tapTab(19911023);
    standin->hold(kWaite);
    screen->beginLoadMoreRefreshing();
    // The past tab from code: the overlay's mask stops a finger while the page is on its way.
    screen->buttonClicked(screen->view()->viewWithTag(19911024));
    standin->release(kWaite);
    ASSERT_TRUE(settle([&] { return screen->arr_Waite().size() == 20; }));
    EXPECT_EQ(Read::textOrEmpty(screen->arr_Waite().last()->str_coachname()), "late-9");
    EXPECT_EQ(shownNames().size(), 10);
    EXPECT_EQ(shownNames().first(), "h1-0");
}

TEST_F(HistoryOrderTest, WaitingRowsShowTheBookingInSevenLines)
{
    const QJsonValue null = QJsonValue::Null;
    struct Case {
        const char* name;
        QJsonValue record;
        QStringList values;  // time, school, coach, phone, subject, price, state
    };
    const std::vector<Case> cases = {
        {"paid", QJsonObject{{"date", "2016-03-08"}, {"starttime", "08:00"}, {"endtime", "09:00"}, {"schoolname", "成都蜀风驾校"},
                             {"coachname", "王建国"}, {"coachmobile", "13928010000"}, {"subject", "3"}, {"price", "120"},
                             {"paystatus", "1"}},
         {"2016-03-08(08:00--09:00)", "成都蜀风驾校", "王建国", "13928010000", "科目三", "120", "已付款"}},
        {"to pay", QJsonObject{{"subject", "2"}, {"price", 95.5}, {"paystatus", "0"}},
         {"(--)", "", "", "", "科目二", "95.5", "待付款"}},
        {"nulls", QJsonObject{{"date", null}, {"schoolname", null}, {"coachmobile", null}, {"subject", null},
                              {"price", null}, {"paystatus", null}},
         {"(--)", "", "", "", "", "", "待付款"}},
        {"subject outside the table", QJsonObject{{"subject", "7"}, {"paystatus", true}},
         {"(--)", "", "", "", "", "", "已付款"}},
        {"not a record", QJsonValue("x"), {"(--)", "", "", "", "", "", "待付款"}},
    };
    QJsonArray records;
    for (const Case& c : cases)
        records.append(c.record);
    answer(kWaite, standin::Reply::json(accepted(records)));
    answer(kHistory, standin::Reply::answer("1", ""));
    openBookings();
    ASSERT_EQ(table()->numberOfRowsInSection(0), int(cases.size()));
    const QStringList captions = {"预约时间：", "培训驾校：", "培训教练：", "教练电话：", "培训科目：", "培训价格：", "预约状态："};
    const QColor orange = QColor(0xFF, 0x80, 0x00);
    for (int row = 0; row < int(cases.size()); ++row) {
        SCOPED_TRACE(cases[row].name);
        table()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
        ui::TableViewCell* cell = table()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        const QList<ui::Label*> labels = cell->contentView()->findChildren<ui::Label*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(labels.size(), 14);  // seven pairs
        for (int n = 0; n < 7; ++n) {
            const float y = 8 + 26.0f * float(n);
            EXPECT_EQ(labels[2 * n]->text(), captions[n]);
            EXPECT_EQ(labels[2 * n]->frame(), (ui::Rect{20, y, 75, 18}));
            EXPECT_EQ(labels[2 * n + 1]->text(), cases[row].values[n]);
            EXPECT_EQ(labels[2 * n + 1]->frame(), (ui::Rect{95, y, 205, 18}));
            EXPECT_EQ(labels[2 * n + 1]->textColor() == orange, n == 0 || n == 6) << n;
        }
        const QList<ui::View*> parts = cell->contentView()->subviews();
        ASSERT_EQ(parts.size(), 15);
        EXPECT_EQ(parts.last()->frame(), (ui::Rect{6, 190, 314, 1}));
        EXPECT_EQ(table()->rectForRowAtIndexPath({0, row}).height, 191);
    }
}

TEST_F(HistoryOrderTest, OneReusedPastRowTakesEachBookingsLayout)
{
    const QString longComment = QStringLiteral(
        "科目三路考前的模拟练习，教练带我把考试路线完整跑了三遍，每个路口的灯光操作、变道时机和靠边停车的距离都讲到了。");
    const QString longReply = QStringLiteral("考试前一天好好休息，路口一定要减速观察，灯光口诀多背几遍，祝你顺利拿证！再接再厉。");
    struct Case {
        const char* name;
        QJsonObject record;
        QString title;
        bool box;
        bool reply;
    };
    const std::vector<Case> cases = {
        {"rated, long comment and reply", {{"commentStatus", "1"}, {"comment", longComment}, {"reply", longReply}}, "查看评论",
         true, true},
        {"rated, one line, no reply", {{"commentStatus", "1"}, {"comment", "很好"}, {"reply", ""}}, "查看评论", true, false},
        {"unrated with a comment", {{"commentStatus", "0"}, {"comment", longComment}, {"reply", "谢谢"}}, "评论", false,
         false},
        {"rated, long comment, null reply", {{"commentStatus", 1}, {"comment", longComment}, {"reply", QJsonValue::Null}},
         "查看评论", true, false},
        {"rated, null comment, a reply", {{"commentStatus", "1"}, {"comment", QJsonValue::Null}, {"reply", "谢谢"}},
         "查看评论", true, true},
        {"no status", {{"comment", "很好"}}, "评论", false, false},
        {"back to the first, long", {{"commentStatus", "1"}, {"comment", longComment}, {"reply", longReply}}, "查看评论", true, true},
    };
    std::unique_ptr<KTHistoryCell> cell(KTHistoryCell::load());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "CellIndentifier");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject entry = c.record;
        entry["date"] = "2016-03-01";
        entry["starttime"] = "08:00";
        entry["endtime"] = "09:00";
        entry["schoolname"] = "成都蜀风驾校";
        entry["coachname"] = "王建国";
        const auto record = KTE_HistoryModel::withAnswer(entry);
        cell->showBooking(*record);
        EXPECT_EQ(cell->lab_OrderTime()->text(), "2016-03-01(08:00--09:00)");
        EXPECT_EQ(cell->lab_SchoolName()->text(), "成都蜀风驾校");
        EXPECT_EQ(cell->lab_TeacherName()->text(), "王建国");
        EXPECT_EQ(cell->btn_Comment()->titleForState(ui::ControlState::Normal), c.title);
        EXPECT_EQ(cell->view_Comment()->hidden(), !c.box);
        if (!c.box) {
            EXPECT_EQ(cell->view_Comment()->frame().height, 0);
            continue;
        }
        const float growth = record->flt_commenAdd();
        if (QString(c.name).contains("long")) {
            EXPECT_GT(growth, 0);
        } else {
            EXPECT_EQ(growth, 0);
        }
        EXPECT_EQ(cell->lab_Comment()->text(), Read::textOrEmpty(entry.value("comment")));
        EXPECT_EQ(cell->lab_Comment()->frame().height, 15 + growth);
        EXPECT_EQ(cell->lab_Teacher()->frame().y, 35 + growth);
        EXPECT_EQ(cell->lab_Reply()->frame().y, 55 + growth);
        EXPECT_EQ(cell->lab_Teacher()->hidden(), !c.reply);
        EXPECT_EQ(cell->lab_Reply()->hidden(), !c.reply);
        const ui::Rect box = cell->view_Comment()->frame();
        if (c.reply) {
            const ui::Rect reply = cell->lab_Reply()->frame();
            EXPECT_EQ(reply.height, 15 + record->flt_ReplayAdd());
            EXPECT_EQ(box.height, reply.y + reply.height + 5);
        } else {
            const ui::Rect comment = cell->lab_Comment()->frame();
            EXPECT_EQ(box.height, comment.y + comment.height + 5);
        }
        // With a comment, the box ends inside the row the record asks for.
        if (growth > 0 || !cell->lab_Comment()->text().isEmpty()) {
            EXPECT_LE(box.y + box.height, record->flt_Height() + 1);
        }
    }
}

TEST_F(HistoryOrderTest, ARowsButtonOpensTheRatingOfItsBooking)
{
    standin::DemoHistory::install(*standin);
    openBookings();
    tapTab(19911024);
    ASSERT_EQ(screen->arr_History().size(), 10);
    for (int row : {1, 0}) {
        SCOPED_TRACE(row);
        table()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Top, false);
        auto* cell = qobject_cast<KTHistoryCell*>(table()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        const bool rated = Read::integer(screen->arr_History().at(row)->commentStatus()) == 1;
        EXPECT_EQ(cell->btn_Comment()->titleForState(ui::ControlState::Normal), rated ? "查看评论" : "评论");
        ui::test::tap(cell->btn_Comment());
        ui::test::advance(500);
        auto* rating = qobject_cast<TeacherCommentViewController*>(nav->topViewController());
        ASSERT_NE(rating, nullptr);
        EXPECT_EQ(rating->aMol(), screen->arr_History().at(row));
        ASSERT_TRUE(settle([&] { return sentCount("KRQM3065") == (row == 1 ? 1 : 2); }));
        EXPECT_EQ(lastParams("KRQM3065").value("orderid"), Read::textOrEmpty(rating->aMol()->str_orderid()));
        nav->popViewController(false);
        ui::test::processEvents();
    }
}

TEST_F(HistoryOrderTest, BadAnswersCrashNothingAndShowWhatTheyMean)
{
    struct Case {
        const char* name;
        standin::Reply reply;
        QString alert;  // message of the tip alert, if any
        QString error;  // overlay error, if any
    };
    const auto raw = [](const QByteArray& json) {
        standin::Reply reply;
        reply.body = json;
        return reply;
    };
    const std::vector<Case> cases = {
        {"\"datas\" absent", raw(R"({"code":"1","msg":""})"), {}, {}},
        {"\"datas\" null", raw(R"({"code":"1","msg":"","datas":null})"), {}, {}},
        {"\"datas\" not a list", raw(R"({"code":"1","msg":"","datas":{"date":"x"}})"), {}, {}},
        {"\"code\" a number", raw(R"({"code":1,"msg":"数字","datas":[{}]})"), "数字", {}},
        {"\"msg\" null", raw(R"({"code":"0","msg":null})"), "", {}},
        {"not JSON", raw("<html>"), {}, "获取信息失败，请检查网络"},
        {"connection closed", closed(), {}, "获取信息失败，请检查网络"},
    };
    for (const bool history : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(history ? "past: " : "waiting: ") + c.name);
            standin->clearRequests();
            ui::ProgressHUD::clearHistory();
            answer(history ? kHistory : kWaite, c.reply);
            answer(history ? kWaite : kHistory, standin::Reply::json(accepted(bookings("ok", 2))));
            openBookings();
            EXPECT_FALSE(control()->isRefreshing());
            EXPECT_EQ(ui::test::lastOverlayError(), c.error);
            ui::AlertView* alert = ui::test::topAlert();
            EXPECT_EQ(alert != nullptr, !c.alert.isNull());
            if (alert) {
                EXPECT_EQ(alert->message(), c.alert);
                ui::test::pressAlertButton("确定");
            }
            if (history)
                tapTab(19911024);
            EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
            // The other tab is as its answer says.
            tapTab(history ? 19911023 : 19911024);
            EXPECT_EQ(shownNames(), (QStringList{"ok-0", "ok-1"}));
            EXPECT_EQ(nav->topViewController(), screen);
            ui::test::advance(3000);
        }
    }
}

TEST_F(HistoryOrderTest, Screenshots)
{
    standin::DemoHistory::install(*standin);
    openBookings();
    ui::test::screenshot(window(), "bookings_waiting");
    tapTab(19911024);
    ui::test::screenshot(window(), "bookings_past");

    useShortScreen();
    standin->clearRequests();
    openBookings();
    EXPECT_EQ(table()->frame().y + table()->frame().height, 480);
    ui::test::screenshot(window(), "bookings_320x480");
    tapTab(19911024);
    ui::test::screenshot(window(), "bookings_past_320x480");
}
