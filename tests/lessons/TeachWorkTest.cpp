// The coach's bookings: what each tab asks for and when, how the pages add up, where an
// answer goes, what a row shows and what a refusal or failure leaves.
#include "TeachFixture.h"

#include "lessons/TeachWorkViewController.h"
#include "platform/navigation/Screen.h"
#include "platform/views/SegmentedControl.h"

#include <QJsonDocument>

using namespace teach_test;

namespace {

// Ten bookings named after the request and its page ("w2-0" ... for the waiting page 2).
QJsonArray bookings(const QString& prefix, int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject{{"date", "2016-01-02"},
                                   {"starttime", "08:00"},
                                   {"endtime", "09:00"},
                                   {"studentname", QStringLiteral("%1-%2").arg(prefix).arg(i)},
                                   {"studentmobile", "13800138000"},
                                   {"subject", "2"}});
    return records;
}

class TeachWorkTest : public TeachTest {
protected:
    // Both requests answer ten records per page named after the tab and page; a done page
    // listed in `emptyDone` comes back empty.
    void pagedAnswers(int doneCount = 10)
    {
        for (const auto& [code, prefix] : {std::pair{"KRQM405", "w"}, std::pair{"KRQM4010", "h"}}) {
            const int count = QString(code) == "KRQM4010" ? doneCount : 10;
            standin->setHandler(code, [prefix = QString(prefix), count](const standin::Request& request) {
                return standin::Reply::answer("1", "", bookings(prefix + request.params().value("page").toString(), count));
            });
        }
    }
    TeachWorkViewController* open()
    {
        screen = push<TeachWorkViewController>("TeachWorkViewController");
        EXPECT_TRUE(waitForSent("KRQM405", 1));
        return screen;
    }
    ui::TableView* table() const { return screen->view()->findChild<ui::TableView*>(); }
    ui::SegmentedControl* seg() const { return screen->view()->findChild<ui::SegmentedControl*>(); }
    // A finger on a segment.
    void tapSegment(int index)
    {
        const ui::Rect r = seg()->segmentRect(index);
        const QPoint p = seg()->mapTo(window(), QPoint(int(r.midX()), int(r.midY())));
        ui::test::tapAt(window(), {float(p.x()), float(p.y())});
        ui::test::processEvents();
    }
    // What the table shows: the learner names of its rows.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < table()->numberOfRowsInSection(0); ++row)
            names << rowTexts(table(), row).value(3);
        return names;
    }
    // A drag to the end of the list, as a user loads more.
    void dragToEnd()
    {
        ui::test::dragTap(table(), 0, -float(table()->contentSize().height) - 200);
        waitIdle();
    }

    TeachWorkViewController* screen = nullptr;
};

}  // namespace

TEST_F(TeachWorkTest, EachTabAsksForItsFirstPageWhenFirstShownAndAgainWhileEmpty)
{
    pagedAnswers(0);  // the done tab's pages come back empty
    open();
    // Loading asks for the waiting tab's first page only.
    EXPECT_EQ(pagesSent("KRQM405"), QStringList{"1"});
    EXPECT_TRUE(standin->requestsFor("KRQM4010").isEmpty());
    const QJsonObject p = lastParams("KRQM405");
    EXPECT_EQ(p.value("uid").toString(), "jiaolian01");
    EXPECT_EQ(p.value("schoolcode").toString(), "JX028010");
    EXPECT_EQ(screen->dataArr_wait().size(), 10);
    EXPECT_EQ(seg()->titles(), (QStringList{"待上课", "已完成"}));
    EXPECT_EQ(seg()->selectedSegmentIndex(), 0);

    struct Step {
        int segment;
        QStringList donePages;  // "KRQM4010" pages sent so far
        int rows;
    };
    for (const Step& step : {Step{1, {"1"}, 0}, Step{0, {"1"}, 10}, Step{1, {"1", "1"}, 0}, Step{0, {"1", "1"}, 10},
                             Step{1, {"1", "1", "1"}, 0}}) {
        SCOPED_TRACE(step.segment);
        tapSegment(step.segment);
        waitIdle();
        EXPECT_EQ(screen->pageType(), unsigned(step.segment));
        EXPECT_EQ(pagesSent("KRQM4010"), step.donePages);
        EXPECT_EQ(table()->numberOfRowsInSection(0), step.rows);
    }
    // Going back to the waiting tab with rows sends nothing and shows the same rows.
    EXPECT_EQ(pagesSent("KRQM405"), QStringList{"1"});

    // A done tab with rows is shown as it is.
    pagedAnswers(10);
    tapSegment(0);
    tapSegment(1);
    waitIdle();
    ASSERT_EQ(pagesSent("KRQM4010").size(), 4);
    EXPECT_EQ(shownNames().first(), "h1-0");
    tapSegment(0);
    EXPECT_EQ(shownNames().first(), "w1-0");
    tapSegment(1);
    EXPECT_EQ(pagesSent("KRQM4010").size(), 4);
    EXPECT_EQ(shownNames().size(), 10);
    EXPECT_EQ(shownNames().first(), "h1-0");
}

TEST_F(TeachWorkTest, PagesAddUpAndAPageThatDidNotArriveIsAskedForAgain)
{
    pagedAnswers();
    open();
    // Two load-mores, then a pull-down that starts over.
    dragToEnd();
    dragToEnd();
    EXPECT_EQ(pagesSent("KRQM405"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(screen->dataArr_wait().size(), 30);
    EXPECT_EQ(screen->dataArr_wait().at(20).value("studentname").toString(), "w3-0");
    screen->ctrl_Refresh()->startPullDownRefreshing();
    waitIdle();
    EXPECT_EQ(pagesSent("KRQM405").last(), "1");
    EXPECT_EQ(screen->dataArr_wait().size(), 10);
    EXPECT_EQ(shownNames().last(), "w1-9");

    // A load-more that fails at page 2: the next asks for page 2 again.
    answer("KRQM405", failure());
    ui::ProgressHUD::clearHistory();
    dragToEnd();
    EXPECT_EQ(pagesSent("KRQM405").last(), "2");
    EXPECT_EQ(ui::test::lastOverlayError(), "获取信息失败，请检查网络");
    EXPECT_FALSE(screen->ctrl_Refresh()->isRefreshing());
    EXPECT_EQ(screen->dataArr_wait().size(), 10);
    pagedAnswers();
    dragToEnd();
    EXPECT_EQ(pagesSent("KRQM405").last(), "2");
    EXPECT_EQ(screen->dataArr_wait().size(), 20);

    // A refused pull-down leaves the tab empty; the next load-more asks for page 1.
    answer("KRQM405", standin::Reply::answer("0", "教练信息有误"));
    screen->ctrl_Refresh()->startPullDownRefreshing();
    waitIdle();
    ASSERT_NE(ui::test::topAlert(), nullptr);
    EXPECT_EQ(ui::test::topAlert()->title(), "温馨提示");
    EXPECT_EQ(ui::test::topAlert()->message(), "教练信息有误");
    EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
    ui::test::pressAlertButton("确定");
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    pagedAnswers();
    screen->beginLoadMoreRefreshing();
    waitIdle();
    EXPECT_EQ(pagesSent("KRQM405").last(), "1");
    EXPECT_EQ(shownNames().first(), "w1-0");

    // The done tab's counter is its own.
    tapSegment(1);
    waitIdle();
    EXPECT_EQ(pagesSent("KRQM4010"), QStringList{"1"});
    EXPECT_EQ(screen->pageIndex_wait(), 1);
}

TEST_F(TeachWorkTest, AnAnswerGoesToItsOwnTabWhicheverShows)
{
    pagedAnswers();
    const standin::Reply late = standin::Reply::answer("1", "", bookings("late", 2));
    answer("KRQM405", late);
    standin->hold("KRQM405");
    screen = push<TeachWorkViewController>("TeachWorkViewController");
    ASSERT_TRUE(waitForRequest("KRQM405", 1));
    // The done tab comes up while the waiting page is on its way (as from code: the mask
    // stops a finger), and its page arrives first.
    seg()->setSelectedSegmentIndex(1);
    screen->segmetClick(seg());
    ASSERT_TRUE(ui::test::waitUntil([&] { return screen->dataArr_have().size() == 10; }));
    EXPECT_TRUE(screen->dataArr_wait().isEmpty());
    standin->release("KRQM405");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(screen->dataArr_wait().size(), 2);
    EXPECT_EQ(screen->dataArr_wait().first().value("studentname").toString(), "late-0");
    EXPECT_EQ(shownNames().first(), "h1-0");
    EXPECT_EQ(shownNames().size(), 10);

    // An answer for a list that a later pull-down restarted is dropped.
    tapSegment(0);
    answer("KRQM405", late);
    standin->hold("KRQM405");
    screen->beginLoadMoreRefreshing();  // page 2, held back
    ASSERT_TRUE(waitForRequest("KRQM405", 2));
    pagedAnswers();
    screen->ctrl_Refresh()->startPullDownRefreshing();
    ASSERT_TRUE(waitForRequest("KRQM405", 3));
    ASSERT_TRUE(ui::test::waitUntil([&] { return shownNames().value(0) == "w1-0"; }));
    // Page 2's answer comes after the restarted list's first page.
    standin->release("KRQM405");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(pagesSent("KRQM405"), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(shownNames().size(), 10);
    EXPECT_EQ(shownNames().first(), "w1-0");
}

TEST_F(TeachWorkTest, TheMaskStopsTheTabSwitchWhileARequestRuns)
{
    pagedAnswers();
    answer("KRQM405", standin::Reply::answer("1", "", bookings("w1", 10)));
    standin->hold("KRQM405");
    screen = push<TeachWorkViewController>("TeachWorkViewController");
    ASSERT_TRUE(ui::test::waitUntil([] { return ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::Status; }));
    EXPECT_EQ(ui::ProgressHUD::currentText(), "正在获取");
    tapSegment(1);
    EXPECT_EQ(seg()->selectedSegmentIndex(), 0);
    EXPECT_EQ(screen->pageType(), 0u);
    standin->release("KRQM405");
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(standin->requestsFor("KRQM4010").isEmpty());
    tapSegment(1);
    waitIdle();
    EXPECT_EQ(seg()->selectedSegmentIndex(), 1);
    EXPECT_EQ(pagesSent("KRQM4010"), QStringList{"1"});
}

TEST_F(TeachWorkTest, RowsShowTheBookingByTheRules)
{
    const QJsonValue null = QJsonValue::Null;
    struct Case {
        const char* name;
        QJsonValue record;
        QStringList values;  // time, name, phone, subject
    };
    const std::vector<Case> cases = {
        {"texts", QJsonObject{{"date", "2016-01-02"}, {"starttime", "08:00"}, {"endtime", "09:00"}, {"studentname", "李明"},
                              {"studentmobile", "13800138000"}, {"subject", "2"}},
         {"2016-01-02(08:00--09:00)", "李明", "13800138000", "科目二"}},
        {"nulls", QJsonObject{{"date", null}, {"starttime", null}, {"endtime", null}, {"studentname", null},
                              {"studentmobile", null}, {"subject", null}},
         {"(--)", "", "", ""}},
        {"absent", QJsonObject{}, {"(--)", "", "", ""}},
        {"numbers", QJsonObject{{"date", 20160102}, {"starttime", 8}, {"endtime", 9.5}, {"studentname", true},
                                {"studentmobile", 13800138000.0}, {"subject", 3}},
         {"20160102(8--9.5)", "1", "13800138000", "科目三"}},
        {"subject outside the table", QJsonObject{{"subject", "5"}}, {"(--)", "", "", ""}},
        {"lists", QJsonObject{{"date", QJsonArray{1}}, {"subject", QJsonArray{2}}}, {"[1](--)", "", "", ""}},
        {"not a record", QJsonValue("x"), {"(--)", "", "", ""}},
    };
    QJsonArray records;
    for (const Case& c : cases)
        records.append(c.record);
    answer("KRQM405", body(QJsonDocument(QJsonObject{{"code", "1"}, {"msg", ""}, {"datas", records}}).toJson()));
    open();
    ASSERT_EQ(table()->numberOfRowsInSection(0), int(cases.size()));
    for (int row = 0; row < int(cases.size()); ++row) {
        SCOPED_TRACE(cases[row].name);
        const QList<ui::Label*> labels = rowLabels(table(), row);
        ASSERT_EQ(labels.size(), 8);
        const QStringList values = {labels[1]->text(), labels[3]->text(), labels[5]->text(), labels[7]->text()};
        EXPECT_EQ(values, cases[row].values);
        EXPECT_EQ(labels[0]->text(), "预约时间：");
        EXPECT_EQ(labels[6]->text(), "培训科目：");
        EXPECT_EQ(labels[1]->textColor(), QColor(0xFF, 0x80, 0x00));
        EXPECT_EQ(labels[1]->frame(), (ui::Rect{95, 8, 205, 18}));
        EXPECT_EQ(labels[7]->frame(), (ui::Rect{95, 86, 205, 18}));
        EXPECT_NE(labels[3]->textColor(), labels[1]->textColor());
    }
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 1}).height, 113);
}

TEST_F(TeachWorkTest, BadAnswersCrashNothingAndShowWhatTheyMean)
{
    struct Case {
        const char* name;
        standin::Reply reply;
        int rows;
        QString alert;  // message of the tip alert, if any
        QString error;  // overlay error, if any
    };
    const std::vector<Case> cases = {
        {"\"datas\" absent", body(R"({"code":"1","msg":""})"), 0, {}, {}},
        {"\"datas\" null", body(R"({"code":"1","msg":"","datas":null})"), 0, {}, {}},
        {"\"datas\" not a list", body(R"({"code":"1","msg":"","datas":{"date":"x"}})"), 0, {}, {}},
        {"\"code\" a number", body(R"({"code":1,"msg":"数字","datas":[{}]})"), 0, "数字", {}},
        {"\"msg\" null", body(R"({"code":"0","msg":null})"), 0, "", {}},
        {"not JSON", body("<html>"), 0, {}, "获取信息失败，请检查网络"},
        {"connection closed", failure(), 0, {}, "获取信息失败，请检查网络"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin->clearRequests();
        ui::ProgressHUD::clearHistory();
        answer("KRQM405", c.reply);
        open();
        EXPECT_EQ(table()->numberOfRowsInSection(0), c.rows);
        EXPECT_FALSE(screen->ctrl_Refresh()->isRefreshing());
        expectShown(c.alert, c.error, screen);
    }
}

TEST_F(TeachWorkTest, Screenshots)
{
    pagedAnswers();
    open();
    ui::test::screenshot(window(), "teach_work_waiting");
    tapSegment(1);
    waitIdle();
    ui::test::screenshot(window(), "teach_work_done");

    ui::Screen::main().setSize({320, 480});
    window()->fitToScreen();
    standin->clearRequests();
    open();
    EXPECT_EQ(table()->frame().y + table()->frame().height, 480);
    ui::test::screenshot(window(), "teach_work_320x480");
}
