// The coach's training history and a learner's trainings: the dates, the picker panel, what
// a search sends and what its answer shows, and the learner screen it opens.
#include "TeachFixture.h"

#include "lessons/HisInfoViewController.h"
#include "lessons/TeachHistoryViewController.h"
#include "platform/navigation/Screen.h"
#include "platform/views/Button.h"
#include "platform/views/DatePicker.h"
#include "platform/views/Label.h"
#include "platform/views/TextLayout.h"

#include <QJsonDocument>

using namespace teach_test;

namespace {

QJsonObject learner(const QString& name, const QString& uid, int minutes, int metres)
{
    return QJsonObject{{"targetname", name},           {"targetid", uid},       {"traintime", QString::number(minutes)},
                       {"trainmile", QString::number(metres)}, {"trainfrequency", "3"}, {"trainfee", "180"}};
}

// An accepted "KRQM4015" answer with these learners and totals.
standin::Reply historyAnswer(const QJsonArray& details, const QJsonObject& totals = {{"traintimesum", "150"},
                                                                                     {"trainmiles", "800"},
                                                                                     {"trainfrequencys", "12"},
                                                                                     {"trainfees", "1234.5"}})
{
    QJsonObject record = totals;
    record["details"] = details;
    return standin::Reply::answer("1", "", QJsonArray{record});
}

class TeachHistoryTest : public TeachTest {
protected:
    TeachHistoryViewController* open()
    {
        screen = push<TeachHistoryViewController>("TeachHistoryViewController");
        return screen;
    }
    ui::Button* startBtn() const { return screen->outlet<ui::Button>("startBtn"); }
    ui::Button* endBtn() const { return screen->outlet<ui::Button>("endBtn"); }
    ui::View* panel() const { return screen->outlet("pickBgView"); }
    ui::DatePicker* picker() const { return screen->outlet<ui::DatePicker>("datepick"); }
    ui::TableView* table() const { return screen->outlet<ui::TableView>("tableview"); }
    QString title(ui::Button* button) const { return button->titleForState(ui::ControlState::Normal); }
    QStringList totals() const
    {
        QStringList texts;
        for (const char* name : {"totalTimeLab", "totalDisLab", "totalNumLab", "totalMoneyLab"})
            texts << screen->outlet<ui::Label>(name)->text();
        return texts;
    }
    // A button of the picker panel by its title.
    ui::Button* panelButton(const QString& text) const
    {
        for (auto* button : panel()->findChildren<ui::Button*>())
            if (title(button) == text)
                return button;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    ui::Button* searchButton() const
    {
        for (auto* button : screen->view()->findChildren<ui::Button*>())
            if (title(button) == "搜索")
                return button;
        return nullptr;
    }
    // Picks a date for the start (0) or end (1) button and presses OK or cancel.
    void pick(int which, const QDate& date, bool ok = true)
    {
        ui::test::tap(which == 0 ? startBtn() : endBtn());
        ui::test::advance(200);
        picker()->setDate(date);
        ui::test::tap(panelButton(ok ? "确定" : "取消"));
        ui::test::advance(200);
    }
    void search()
    {
        const qsizetype before = standin->requestsFor("KRQM4015").size();
        ui::test::tap(searchButton());
        ASSERT_TRUE(waitForSent("KRQM4015", before + 1));
    }

    TeachHistoryViewController* screen = nullptr;
};

}  // namespace

TEST_F(TeachHistoryTest, OpensOnTodayWithoutAsking)
{
    open();
    ASSERT_TRUE(ui::test::waitForIdle());
    EXPECT_TRUE(standin->requestsFor("KRQM4015").isEmpty());
    EXPECT_EQ(title(startBtn()), "2016-01-02");
    EXPECT_EQ(title(endBtn()), "2016-01-02");
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_EQ(panel()->center(), (ui::Point{160, 568}));
    EXPECT_EQ(table()->tableHeaderView(), screen->outlet("tableHeader"));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));
}

TEST_F(TeachHistoryTest, ThePickerPanelSetsOneDateAtATime)
{
    open();
    struct Step {
        const char* name;
        int which;
        QDate date;
        bool ok;
        QString start, end;
    };
    const std::vector<Step> steps = {
        {"start, OK", 0, QDate(2015, 12, 1), true, "2015-12-01", "2016-01-02"},
        {"end, OK", 1, QDate(2015, 12, 31), true, "2015-12-01", "2015-12-31"},
        {"start, cancel", 0, QDate(2014, 1, 1), false, "2015-12-01", "2015-12-31"},
        {"end, cancel", 1, QDate(2014, 1, 1), false, "2015-12-01", "2015-12-31"},
        {"end before the start, OK", 1, QDate(2015, 11, 5), true, "2015-12-01", "2015-11-05"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ui::test::tap(step.which == 0 ? startBtn() : endBtn());
        EXPECT_FALSE(panel()->isHidden());
        ui::test::advance(200);
        EXPECT_EQ(panel()->center(), (ui::Point{160, 284}));
        EXPECT_EQ(screen->pickSetType(), step.which);
        picker()->setDate(step.date);
        ui::test::tap(panelButton(step.ok ? "确定" : "取消"));
        EXPECT_TRUE(panel()->isHidden());
        ui::test::advance(200);
        EXPECT_EQ(panel()->center(), (ui::Point{160, 568}));
        EXPECT_EQ(title(startBtn()), step.start);
        EXPECT_EQ(title(endBtn()), step.end);
    }
    EXPECT_TRUE(standin->requestsFor("KRQM4015").isEmpty());

    // Search sends the titles as they stand, a start after the end too.
    answer("KRQM4015", standin::Reply::answer("1", ""));
    search();
    const QJsonObject p = lastParams("KRQM4015");
    EXPECT_EQ(p.value("uid").toString(), "jiaolian01");
    EXPECT_EQ(p.value("schoolcode").toString(), "JX028010");
    EXPECT_EQ(p.value("starttime").toString(), "2015-12-01");
    EXPECT_EQ(p.value("endtime").toString(), "2015-11-05");
}

TEST_F(TeachHistoryTest, AnswersFillClearOrKeepTheRowsAndTotals)
{
    open();
    const QJsonArray two{learner("李明", "xueyuan01", 125, 12345), learner("张伟", "xueyuan02", 59, 999)};
    const QStringList filled{"2小时30分钟", "0Km800m", "12", "1234.5"};
    const QStringList empty{"", "", "", ""};
    auto reply = [](const QByteArray& json) { return body(json); };
    struct Case {
        const char* name;
        standin::Reply reply;
        int rows;
        QStringList totals;
        QString alert;
        QString error;
    };
    const QJsonValue null = QJsonValue::Null;
    const std::vector<Case> cases = {
        {"learners", historyAnswer(two), 2, filled, {}, {}},
        {"empty \"datas\" clears", standin::Reply::answer("1", ""), 0, empty, {}, {}},
        {"learners again", historyAnswer(two), 2, filled, {}, {}},
        {"refusal keeps", standin::Reply::answer("0", "查询失败"), 2, filled, "查询失败", {}},
        {"failure keeps", failure(), 2, filled, {}, "获取信息失败，请检查网络"},
        {"\"details\" empty clears", historyAnswer({}), 0, empty, {}, {}},
        {"learners once more", historyAnswer(two), 2, filled, {}, {}},
        {"\"details\" null clears", reply(R"({"code":"1","msg":"","datas":[{"details":null,"trainfees":"9"}]})"), 0, empty, {}, {}},
        {"\"details\" not a list", reply(R"({"code":"1","msg":"","datas":[{"details":{"a":1}}]})"), 0, empty, {}, {}},
        {"\"datas\" not a list", reply(R"({"code":"1","msg":"","datas":"x"})"), 0, empty, {}, {}},
        {"null totals", historyAnswer(two, {{"traintimesum", null}, {"trainmiles", null}, {"trainfrequencys", null}, {"trainfees", null}}),
         2, {"0小时0分钟", "0Km0m", "", ""}, {}, {}},
        {"absent totals", historyAnswer(two, {}), 2, {"0小时0分钟", "0Km0m", "", ""}, {}, {}},
        {"number totals", historyAnswer(two, {{"traintimesum", 61}, {"trainmiles", 1500.0}, {"trainfrequencys", 4}, {"trainfees", 99.5}}),
         2, {"1小时1分钟", "1Km500m", "4", "99.5"}, {}, {}},
        {"\"code\" a number", reply(R"({"code":1,"msg":"x","datas":[]})"), 2, {"1小时1分钟", "1Km500m", "4", "99.5"}, "x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ProgressHUD::clearHistory();
        answer("KRQM4015", c.reply);
        search();
        EXPECT_EQ(table()->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(screen->dataArr().size(), c.rows);
        EXPECT_EQ(totals(), c.totals);
        expectShown(c.alert, c.error, screen);
    }
}

// Large totals stand whole in their labels: a font made smaller where the text would be cut.
TEST_F(TeachHistoryTest, LargeTotalsShowWhole)
{
    open();
    const QJsonArray one{learner("李明", "xueyuan01", 125, 12345)};
    answer("KRQM4015", historyAnswer(one, {{"traintimesum", "6059"},
                                           {"trainmiles", "123456789"},
                                           {"trainfrequencys", "123456"},
                                           {"trainfees", "12345678.5"}}));
    search();
    EXPECT_EQ(totals(), (QStringList{"100小时59分钟", "123456Km789m", "123456", "12345678.5"}));
    for (const char* name : {"totalTimeLab", "totalDisLab", "totalNumLab", "totalMoneyLab"}) {
        SCOPED_TRACE(name);
        const ui::Label* label = screen->outlet<ui::Label>(name);
        EXPECT_LE(ui::TextLayout::width(label->text(), label->displayedFont()), label->frame().width);
    }
    ui::test::screenshot(window(), "teach_history_large_totals");
}

TEST_F(TeachHistoryTest, RowsShowEachLearnerByTheRules)
{
    open();
    const QJsonValue null = QJsonValue::Null;
    struct Case {
        const char* name;
        QJsonValue record;
        QStringList values;  // name, time, distance, count, fees
    };
    const std::vector<Case> cases = {
        {"texts", learner("李明", "xueyuan01", 125, 12345), {"李明", "2小时5分钟", "12Km345m", "3", "180"}},
        {"nulls", QJsonObject{{"targetname", null}, {"traintime", null}, {"trainmile", null}, {"trainfrequency", null}, {"trainfee", null}},
         {"", "0小时0分钟", "0Km0m", "", ""}},
        {"numbers", QJsonObject{{"targetname", 7}, {"traintime", 59}, {"trainmile", -1500}, {"trainfrequency", 2}, {"trainfee", 80.5}},
         {"7", "0小时59分钟", "-1Km-500m", "2", "80.5"}},
        {"not a record", QJsonValue(3), {"", "0小时0分钟", "0Km0m", "", ""}},
    };
    QJsonArray details;
    for (const Case& c : cases)
        details.append(c.record);
    answer("KRQM4015", historyAnswer(details));
    search();
    ASSERT_EQ(table()->numberOfRowsInSection(0), int(cases.size()));
    for (int row = 0; row < int(cases.size()); ++row) {
        SCOPED_TRACE(cases[row].name);
        const QList<ui::Label*> labels = rowLabels(table(), row);
        ASSERT_EQ(labels.size(), 10);
        QStringList values;
        for (int i = 1; i < 10; i += 2)
            values << labels[i]->text();
        EXPECT_EQ(values, cases[row].values);
        EXPECT_EQ(labels[0]->text(), "预约学员：");
        EXPECT_EQ(labels[8]->text(), "培训费用：");
        const QColor orange = QColor(0xFF, 0x80, 0x00);
        EXPECT_EQ(labels[1]->textColor(), orange);
        EXPECT_EQ(labels[3]->textColor(), orange);
        EXPECT_NE(labels[5]->textColor(), orange);
        EXPECT_EQ(labels[9]->frame(), (ui::Rect{95, 112, 205, 18}));
        EXPECT_EQ(table()->cellForRowAtIndexPath({0, row})->accessoryType(),
                  ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height, 138);
}

TEST_F(TeachHistoryTest, ALearnerOpensWithTheSearchedPeriod)
{
    open();
    pick(0, QDate(2015, 12, 1));
    answer("KRQM4015", historyAnswer({learner("李明", "xueyuan01", 120, 3000),
                                      QJsonObject{{"targetname", "无名"}, {"targetid", QJsonValue::Null}}}));
    search();
    // Another period picked without a search: the learner keeps the searched one.
    pick(0, QDate(2015, 6, 1));
    pick(1, QDate(2015, 6, 30));
    QJsonArray trainings{QJsonObject{{"traintime", "2015-12-05 08:00--09:00"}, {"trainmile", "1500"}, {"trainfee", "60"}},
                         QJsonObject{{"traintime", QJsonValue::Null}, {"trainmile", QJsonValue::Null}, {"trainfee", QJsonValue::Null}}};
    answer("KRQM4020", standin::Reply::answer("1", "", trainings));
    ui::test::tap(table()->cellForRowAtIndexPath({0, 0}));
    auto* info = qobject_cast<HisInfoViewController*>(nav->topViewController());
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(waitForSent("KRQM4020", 1));
    EXPECT_EQ(info->outlet<ui::Label>("titleLab")->text(), "李明的培训");
    QJsonObject p = lastParams("KRQM4020");
    EXPECT_EQ(p.value("uid").toString(), "jiaolian01");
    EXPECT_EQ(p.value("schoolcode").toString(), "JX028010");
    EXPECT_EQ(p.value("starttime").toString(), "2015-12-01");
    EXPECT_EQ(p.value("endtime").toString(), "2016-01-02");
    EXPECT_EQ(p.value("studentuid").toString(), "xueyuan01");

    auto* rows = info->outlet<ui::TableView>("tableview");
    ASSERT_EQ(rows->numberOfRowsInSection(0), 2);
    EXPECT_EQ(rowTexts(rows, 0), (QStringList{"培训时间：", "2015-12-05 08:00--09:00", "培训里程：", "1Km500m", "培训费用：", "60"}));
    EXPECT_EQ(rowTexts(rows, 1), (QStringList{"培训时间：", "", "培训里程：", "0Km0m", "培训费用：", ""}));
    EXPECT_EQ(rowLabels(rows, 0).at(1)->textColor(), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(rows->rectForRowAtIndexPath({0, 0}).height, 92);
    EXPECT_EQ(rows->cellForRowAtIndexPath({0, 0})->accessoryType(), ui::TableViewCellAccessoryType::None);
    // A row tap does nothing.
    ui::test::tap(rows->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(nav->topViewController(), info);

    // A learner without an id is asked for with an empty one; an empty answer leaves the
    // list empty.
    nav->popViewController(false);
    ui::test::processEvents();
    answer("KRQM4020", standin::Reply::answer("1", ""));
    ui::test::tap(table()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(waitForSent("KRQM4020", 2));
    info = qobject_cast<HisInfoViewController*>(nav->topViewController());
    ASSERT_NE(info, nullptr);
    p = lastParams("KRQM4020");
    ASSERT_TRUE(p.value("studentuid").isString());
    EXPECT_EQ(p.value("studentuid").toString(), "");
    EXPECT_EQ(info->outlet<ui::Label>("titleLab")->text(), "无名的培训");
    EXPECT_EQ(info->outlet<ui::TableView>("tableview")->numberOfRowsInSection(0), 0);
}

TEST_F(TeachHistoryTest, TheLearnerScreenShowsRefusalsAndFailures)
{
    struct Case {
        const char* name;
        standin::Reply reply;
        QString alert;
        QString error;
    };
    const std::vector<Case> cases = {
        {"refusal", standin::Reply::answer("0", "无权查看该学员的培训记录"), "无权查看该学员的培训记录", {}},
        {"failure", failure(), {}, "获取信息失败，请检查网络"},
        {"\"datas\" not a list", body(R"({"code":"1","msg":"","datas":{"traintime":"x"}})"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin->clearRequests();
        ui::ProgressHUD::clearHistory();
        answer("KRQM4020", c.reply);
        auto* info = push<HisInfoViewController>("HisInfoViewController");
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(waitForSent("KRQM4020", 1));
        EXPECT_EQ(info->outlet<ui::TableView>("tableview")->numberOfRowsInSection(0), 0);
        expectShown(c.alert, c.error, info);
    }
}

TEST_F(TeachHistoryTest, Screenshots)
{
    open();
    ui::test::tap(startBtn());
    ui::test::advance(200);
    ui::test::screenshot(window(), "teach_history_picker");
    EXPECT_FALSE(panel()->isHidden());
    ui::test::tap(panelButton("取消"));
    ui::test::advance(200);
    EXPECT_TRUE(panel()->isHidden());

    answer("KRQM4015", historyAnswer({learner("李明", "xueyuan01", 125, 12345), learner("张伟", "xueyuan02", 90, 4200),
                                      learner("刘芳", "xueyuan03", 60, 1800)}));
    search();
    ui::test::screenshot(window(), "teach_history_rows");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(totals(), (QStringList{"2小时30分钟", "0Km800m", "12", "1234.5"}));
    ASSERT_EQ(rowLabels(table(), 2).size(), 10);
    EXPECT_EQ(rowLabels(table(), 2)[1]->text(), "刘芳");
    answer("KRQM4015", standin::Reply::answer("1", ""));
    search();
    ui::test::screenshot(window(), "teach_history_empty");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));
}
