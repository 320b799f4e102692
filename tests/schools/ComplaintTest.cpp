// Complaints: the form about a school or an exam, who may send it, and the list of the
// learner's complaints in two tabs.
#include "RatingFixture.h"

#include "standin/DemoExams.h"

#include "platform/data/KeyedArchive.h"
#include "platform/views/TextLayout.h"

#include "schools/CommentViewController.h"
#include "schools/KTComplaintCell.h"
#include "schools/KTComplaintViewController.h"
#include "schools/KTConplaintModel.h"
#include "schools/KTMyComplaintViewController.h"
#include "schools/KTSchoolComplaintCell.h"
#include "schools/KTSchoolConplaintModel.h"

using namespace schools_test;

namespace {

class ComplaintTest : public RatingTest {
protected:
    KTComplaintViewController* openForm(const QString& type)
    {
        form = open<KTComplaintViewController>("KTComplaintViewController", [&](KTComplaintViewController* f) {
            f->setTitleType(type);
            f->setSchoolcode("JX028003");
            f->setSchoolname("成都锦华驾校");
            f->setExamid("xueyuan01-2");
        });
        return form;
    }
    ui::TextView* text() const { return form->outlet<ui::TextView>("tousuView"); }
    void sendText(const QString& complaint)
    {
        ui::test::advance(5000);  // an earlier message has gone
        text()->setText(complaint);
        ui::ProgressHUD::clearHistory();
        ui::test::tap(form->outlet<ui::Button>("sendButton"));
        ui::test::processEvents();
    }
    // Waits for every answer on its way; true when the overlay then shows a message (not the
    // status).
    static bool waitForMessage()
    {
        if (!ui::test::waitForIdle())
            return false;
        const auto kind = ui::ProgressHUD::currentKind();
        return kind == ui::ProgressHUD::Kind::Error || kind == ui::ProgressHUD::Kind::Success;
    }

    KTMyComplaintViewController* openList()
    {
        list = open<KTMyComplaintViewController>("KTMyComplaintViewController");
        return list;
    }
    ui::Button* examTab() const { return list->outlet<ui::Button>("kaoshiButton"); }
    ui::Button* schoolTab() const { return list->outlet<ui::Button>("schoolButton"); }
    ui::TableView* table() const { return list->outlet<ui::TableView>("tableView"); }
    static QString titleColor(ui::Button* tab)
    {
        return tab->titleColorForState(ui::ControlState::Normal).name(QColor::HexRgb).toUpper();
    }
    // Waits for the `n`-th answer of `code` to reach the list (no overlay is shown meanwhile).
    ::testing::AssertionResult waitForList(const QString& code, qsizetype n) { return waitForAnswer(code, n); }

    static QJsonArray examComplaints(int n)
    {
        QJsonArray records;
        for (int i = 0; i < n; ++i)
            records.append(QJsonObject{{"id", QString::number(i)}, {"complaint_desc", QString(i * 30 + 5, QChar(0x6392))},
                                       {"complaint_time", "2015-06-12 15:32:08"}, {"examgroundname", "郫都科目二考场"},
                                       {"kscx", "C1"}, {"ksrq", "2015-06-10"}, {"zt", "二"}});
        return records;
    }
    static QJsonArray schoolComplaints(int n)
    {
        QJsonArray records;
        for (int i = 0; i < n; ++i)
            records.append(QJsonObject{{"id", QString::number(i)}, {"content", QString(i * 40 + 3, QChar(0x8F66))},
                                       {"createtime", "2015-05-18 10:20:31"}, {"schoolname", "成都蜀风驾校"}});
        return records;
    }

    KTComplaintViewController* form = nullptr;
    KTMyComplaintViewController* list = nullptr;
};

}  // namespace

TEST_F(ComplaintTest, FormSendsByTypeAndText)
{
    struct Case {
        QString type;
        QString text;
        QString code;     // empty: nothing sent
        QString message;  // overlay error, if any
    };
    const std::vector<Case> cases = {
        {"投诉驾校", "", "", "请输入投诉内容"},
        {"投诉驾校", " x ", "KRQM30125", ""},
        {"投诉驾校", "x", "KRQM30125", ""},
        {"投诉考试", "", "", "请输入投诉内容"},
        {"投诉考试", " x ", "KRQM3089", ""},
        {"投诉考试", "x", "KRQM3089", ""},
        {"投诉教练", "", "", "请输入投诉内容"},
        {"投诉教练", " ", "", "请输入投诉内容"},
        {"投诉教练", "x", "", ""},
    };
    answer("KRQM30125", standin::Reply::answer("0", "暂不受理"));
    answer("KRQM3089", standin::Reply::answer("0", "暂不受理"));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + "/" + c.text).toStdString());
        standin->clearRequests();
        openForm(c.type);
        EXPECT_EQ(form->outlet<ui::Label>("titleLabels")->text(), c.type);
        sendText(c.text);
        if (!c.code.isEmpty()) {
            ASSERT_TRUE(waitForMessage());
            ASSERT_EQ(standin->requests().size(), 1);
            EXPECT_EQ(standin->requests().first().code, c.code);
            QJsonObject expected{{"uid", kUid}, {"complaint_user", "xueyuan01"}, {"complaint_desc", c.text}};
            if (c.code == "KRQM30125") {
                expected["schoolcode"] = "JX028003";
                expected["schoolname"] = "成都锦华驾校";
            } else {
                expected["examid"] = "xueyuan01-2";
            }
            EXPECT_EQ(standin->requests().first().params(), expected);
            // A refusal shows its "msg"; the form stays with its text.
            EXPECT_EQ(ui::test::lastOverlayError(), "暂不受理");
            EXPECT_EQ(top(), form);
            EXPECT_EQ(text()->text(), c.text);
        } else {
            ASSERT_TRUE(ui::test::waitForIdle());
            EXPECT_TRUE(standin->requests().isEmpty());
            EXPECT_EQ(ui::test::lastOverlayError(), c.message);
        }
        ui::test::advance(5000);
    }
}

TEST_F(ComplaintTest, OnlyTheSignedInArchivedUserMayComplain)
{
    struct Case {
        const char* name;
        bool signedIn;
        QString archivedUid;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"signed in, same user", true, kUid, true},
        {"signed out", false, kUid, false},
        {"archived uid absent", true, QString(), false},
        {"archived uid of another user", true, "xueyuan02", false},
    };
    answer("KRQM3089", standin::Reply::answer("0", "暂不受理"));
    answer("KRQM30130", standin::Reply::answer("1", ""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin->clearRequests();
        QMBaseTool::resetForTesting();
        archiveUser(c.archivedUid);
        KTSingletonClass::shareSingletonClass()->setIsLogin(c.signedIn);
        openForm("投诉考试");
        sendText("x");
        ASSERT_TRUE(waitForMessage());
        EXPECT_EQ(ui::test::lastOverlayError(), c.sent ? "暂不受理" : "请先登录");
        EXPECT_EQ(sentCount("KRQM3089"), c.sent ? 1 : 0);

        ui::ProgressHUD::clearHistory();
        openList();
        if (c.sent) {
            EXPECT_TRUE(waitForList("KRQM30130", 1));
        } else {
            EXPECT_EQ(ui::test::lastOverlayError(), "请先登录");
            ui::test::tap(schoolTab());
            ASSERT_TRUE(ui::test::waitForIdle());
            EXPECT_TRUE(standin->requestsFor("KRQM30130").isEmpty());
            EXPECT_TRUE(standin->requestsFor("KRQM30135").isEmpty());
        }
        ui::test::advance(5000);
    }
}

TEST_F(ComplaintTest, FormOutcomes)
{
    // Opened from the school rating; success closes it and shows the rating again.
    answer("KRQM30115", standin::Reply::answer("1", ""));
    auto* rating = open<CommentViewController>("CommentViewController", [](CommentViewController* s) {
        s->setSchoolDic(QJsonObject{{"schoolcode", "JX028003"}, {"schoolname", "成都锦华驾校"}});
    });
    ASSERT_TRUE(waitForAnswer("KRQM30115"));
    ui::test::tap(rating->outlet<ui::Button>("tousuButton"));
    ui::test::processEvents();
    form = qobject_cast<KTComplaintViewController*>(top());
    ASSERT_NE(form, nullptr);
    ui::test::screenshot(window(), "complaint_form");
    ui::test::screenshotWithKeyboard(window(), form->outlet<ui::TextView>("tousuView"), "complaint_keyboard");

    // A transport failure: the tool's message, the text kept.
    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
    sendText("教练迟到");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(ui::test::lastOverlayError(), "网络连接超时，请检查网络连接");
    EXPECT_EQ(top(), form);
    EXPECT_EQ(text()->text(), "教练迟到");

    ServiceConfig::setBaseURL(standin->baseUrl());
    answer("KRQM30125", standin::Reply::answer("1", "投诉成功"));
    sendText("教练迟到");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(ui::test::lastOverlaySuccess(), "投诉成功");
    ui::test::advance(1000);
    EXPECT_EQ(top(), rating);
}

TEST_F(ComplaintTest, ListOpensOnTheExamTabAndFollowsTheTabs)
{
    answer("KRQM30130", standin::Reply::answer("1", "", examComplaints(3)));
    answer("KRQM30135", standin::Reply::answer("1", "", schoolComplaints(2)));
    openList();
    EXPECT_EQ(list->currentType(), 0);
    EXPECT_EQ(titleColor(examTab()), "#46A6CD");
    EXPECT_EQ(titleColor(schoolTab()), "#4C4C4C");
    ASSERT_TRUE(waitForList("KRQM30130", 1));
    EXPECT_EQ(sentCount("KRQM30130"), 1);
    EXPECT_EQ(sentCount("KRQM30135"), 0);
    EXPECT_EQ(ui::ProgressHUD::history().size(), 0);  // no overlay while a list loads
    ASSERT_EQ(table()->numberOfRowsInSection(0), 3);

    // Row heights: the measured text plus 115 (exam) or 55 (school); the text label sized so.
    for (int r = 0; r < 3; ++r) {
        const QString desc = list->testArray().at(r)->complaint_desc();
        const float textHeight = KTMyComplaintViewController::textHeight(desc);
        EXPECT_EQ(table()->rectForRowAtIndexPath({0, r}).height, textHeight + 115) << r;
        auto* cell = qobject_cast<KTComplaintCell*>(table()->cellForRowAtIndexPath({0, r}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), "KTComplaintCell");
        EXPECT_EQ(cell->info()->frame(), (ui::Rect{76, 108, 236, textHeight}));
        EXPECT_EQ(cell->info()->text(), desc);
        EXPECT_EQ(cell->testSubject()->text(), "科目二");
        EXPECT_EQ(cell->testName()->text(), "郫都科目二考场");
    }
    EXPECT_GT(KTMyComplaintViewController::textHeight(list->testArray().at(2)->complaint_desc()),
              2 * KTMyComplaintViewController::textHeight("x"));
    ui::test::screenshot(window(), "complaint_list_exam");

    ui::test::tap(schoolTab());
    EXPECT_EQ(list->currentType(), 1);
    EXPECT_EQ(titleColor(schoolTab()), "#46A6CD");
    EXPECT_EQ(titleColor(examTab()), "#4C4C4C");
    // At once the school tab's (still empty) list, not the exam rows.
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(waitForList("KRQM30135", 1));
    ASSERT_EQ(table()->numberOfRowsInSection(0), 2);
    for (int r = 0; r < 2; ++r) {
        const float textHeight = KTMyComplaintViewController::textHeight(list->schoolArray().at(r)->content());
        EXPECT_EQ(table()->rectForRowAtIndexPath({0, r}).height, textHeight + 55) << r;
        auto* cell = qobject_cast<KTSchoolComplaintCell*>(table()->cellForRowAtIndexPath({0, r}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->myInfo()->frame(), (ui::Rect{76, 48, 236, textHeight}));
        EXPECT_EQ(cell->schoolName()->text(), "成都蜀风驾校");
    }
    ui::test::screenshot(window(), "complaint_list_school");

    // Every press asks again.
    ui::test::tap(examTab());
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(waitForList("KRQM30130", 2));
    ui::test::tap(examTab());
    ASSERT_TRUE(waitForList("KRQM30130", 3));
    EXPECT_EQ(sentCount("KRQM30135"), 1);
}

TEST_F(ComplaintTest, AnswersFillTheirOwnListWhateverTabIsShown)
{
    // The exam answer comes late, after the school tab was pressed and its answer shown.
    answer("KRQM30130", standin::Reply::answer("1", "", examComplaints(3)));
    standin->hold("KRQM30130");
    answer("KRQM30135", standin::Reply::answer("1", "", schoolComplaints(1)));
    openList();
    ui::test::tap(schoolTab());
    ASSERT_TRUE(waitForRequest("KRQM30130"));
    ASSERT_TRUE(ui::test::waitUntil([&] { return list->schoolArray().size() == 1; }));
    EXPECT_TRUE(list->testArray().isEmpty());
    standin->release("KRQM30130");
    ASSERT_TRUE(ui::test::waitForIdle());
    EXPECT_EQ(list->testArray().size(), 3);
    EXPECT_EQ(list->currentType(), 1);
    EXPECT_EQ(list->schoolArray().size(), 1);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
    table()->layoutSubviews();
    EXPECT_EQ(table()->visibleCells().size(), 1);

    // Lists of sizes (3, 1) and (3, 0) across tab switches never crash and show their own rows.
    for (int schools : {1, 0}) {
        SCOPED_TRACE(schools);
        answer("KRQM30130", standin::Reply::answer("1", "", examComplaints(3)));
        answer("KRQM30135", standin::Reply::answer("1", "", schoolComplaints(schools)));
        const qsizetype exams = sentCount("KRQM30130");
        const qsizetype schoolsSent = sentCount("KRQM30135");
        ui::test::tap(examTab());
        ui::test::tap(schoolTab());
        ASSERT_TRUE(waitForList("KRQM30135", schoolsSent + 1));
        EXPECT_EQ(table()->numberOfRowsInSection(0), schools);
        ui::test::tap(examTab());
        ASSERT_TRUE(waitForList("KRQM30130", exams + 2));
        EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
        table()->scrollToRowAtIndexPath({0, 2}, ui::TableViewScrollPosition::Bottom, false);
        EXPECT_NE(table()->cellForRowAtIndexPath({0, 2}), nullptr);
    }
}

TEST_F(ComplaintTest, EmptyAnswerEmptiesAndRefusalKeepsTheRows)
{
    answer("KRQM30135", standin::Reply::answer("1", "", schoolComplaints(2)));
    answer("KRQM30130", standin::Reply::answer("1", "", examComplaints(2)));
    openList();
    ui::test::tap(schoolTab());
    ASSERT_TRUE(waitForList("KRQM30135", 1));
    ASSERT_EQ(table()->numberOfRowsInSection(0), 2);

    answer("KRQM30135", standin::Reply::answer("0", "服务繁忙"));
    ui::test::tap(schoolTab());
    ASSERT_TRUE(waitForList("KRQM30135", 2));
    EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
    EXPECT_EQ(ui::test::lastOverlayError(), "服务繁忙");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(list->schoolArray().size(), 2);

    answer("KRQM30135", standin::Reply::answer("1", ""));
    ui::test::tap(schoolTab());
    ASSERT_TRUE(waitForList("KRQM30135", 3));
    EXPECT_TRUE(list->schoolArray().isEmpty());
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
}

TEST_F(ComplaintTest, EachTabShowsTheFirstComplaintsUpToTheCeiling)
{
    const int ceiling = 2000;  // rows a list holds at most
    QJsonArray exams, schools;
    for (int i = 0; i < ceiling + 500; ++i) {
        exams.append(QJsonObject{{"id", QString::number(i)}, {"complaint_desc", QString("考试投诉%1").arg(i)}});
        schools.append(QJsonObject{{"id", QString::number(i)}, {"content", QString("驾校投诉%1").arg(i)}});
    }
    answer("KRQM30130", standin::Reply::answer("1", "", exams));
    answer("KRQM30135", standin::Reply::answer("1", "", schools));
    openList();
    ASSERT_TRUE(waitForList("KRQM30130", 1));

    // The last row at the foot of the list is the last complaint within the ceiling.
    auto lastRowText = [&]() -> QString {
        table()->setContentOffset({0, table()->maximumContentOffset().y});
        ui::test::processEvents();
        ui::TableViewCell* cell = table()->cellForRowAtIndexPath({0, ceiling - 1});
        if (auto* exam = qobject_cast<KTComplaintCell*>(cell))
            return exam->info()->text();
        if (auto* school = qobject_cast<KTSchoolComplaintCell*>(cell))
            return school->myInfo()->text();
        return QStringLiteral("(no cell)");
    };
    EXPECT_EQ(table()->numberOfRowsInSection(0), ceiling);
    EXPECT_EQ(lastRowText(), QString("考试投诉%1").arg(ceiling - 1));

    ui::test::tap(schoolTab());
    ASSERT_TRUE(waitForList("KRQM30135", 1));
    EXPECT_EQ(table()->numberOfRowsInSection(0), ceiling);
    EXPECT_EQ(lastRowText(), QString("驾校投诉%1").arg(ceiling - 1));
}

TEST_F(ComplaintTest, NullAndNumberValuesShowAsText)
{
    answer("KRQM30130", standin::Reply::answer("1", "", {QJsonObject{{"complaint_desc", QJsonValue::Null},
                                                                     {"complaint_time", 20150612},
                                                                     {"zt", 1}, {"kscx", QJsonValue::Null}}}));
    openList();
    ASSERT_TRUE(waitForList("KRQM30130", 1));
    ASSERT_EQ(list->testArray().size(), 1);
    auto* cell = qobject_cast<KTComplaintCell*>(table()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->testSubject()->text(), "科目1");
    EXPECT_EQ(cell->timeLabel()->text(), "20150612");
    EXPECT_EQ(cell->testCarType()->text(), "");
    EXPECT_EQ(cell->info()->text(), "");
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height, KTMyComplaintViewController::textHeight("") + 115);
}

TEST_F(ComplaintTest, RecordsFillAndArchiveTheirFields)
{
    const QJsonObject dict{{"id", "7"}, {"content", "车少"}, {"createtime", "2015-05-18"}, {"schoolid", 12},
                           {"schoolname", QJsonValue::Null}, {"ID", "ignored"}};
    auto record = KTSchoolConplaintModel::schoolConplaintWithDict(dict);
    EXPECT_EQ(record->ID(), "7");
    EXPECT_EQ(record->content(), "车少");
    EXPECT_EQ(record->schoolid(), "12");
    EXPECT_TRUE(record->schoolname().isNull());
    EXPECT_TRUE(record->status().isNull());

    ui::KeyedArchiver archiver(record->className());
    record->encode(archiver);
    EXPECT_EQ(archiver.values(), (QJsonObject{{"_content", "车少"}, {"_createtime", "2015-05-18"}, {"_ID", "7"},
                                              {"_schoolid", "12"}}));
    const auto archive = ui::KeyedUnarchiver::fromData(archiver.encodedData(), "KTSchoolConplaintModel");
    ASSERT_TRUE(archive.has_value());
    KTSchoolConplaintModel restored;
    restored.decode(*archive);
    EXPECT_EQ(restored.ID(), "7");
    EXPECT_EQ(restored.createtime(), "2015-05-18");
    EXPECT_TRUE(restored.schoolname().isNull());

    auto exam = KTConplaintModel::conplaintWithDict(QJsonObject{{"id", "1"}, {"examgroundcode", "KC028004"}, {"ykrq", "x"}});
    EXPECT_EQ(exam->ID(), "1");
    EXPECT_EQ(exam->examgroundcode(), "KC028004");
    EXPECT_EQ(exam->ykrq(), "x");
    EXPECT_TRUE(exam->zt().isNull());
}

TEST_F(ComplaintTest, DemoComplaintJoinsTheList)
{
    standin->setNow(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    standin::DemoExams::install(*standin);
    installDemo();
    // The learner has booked 科目二 at 郫都科目二考场's first plan (in two days).
    standin::Request booking;
    booking.envelope = QJsonObject{{"datas", QJsonArray{QJsonObject{
                                                {"uid", "xueyuan01"}, {"examroomid", "KC028004"}, {"examplancode", "KC028004-01"}}}}};
    ASSERT_EQ(QJsonDocument::fromJson(standin::DemoExams::of(*standin)->book(booking, standin->today()).body)
                  .object()
                  .value("code")
                  .toString(),
              "1");

    // The start complaints are about the passed 科目一, on its date and at its place.
    openList();
    ASSERT_TRUE(waitForList("KRQM30130", 1));
    ASSERT_EQ(list->testArray().size(), 2);
    EXPECT_EQ(list->testArray().first()->examgroundname(), "金牛理论考试中心");
    EXPECT_EQ(list->testArray().first()->ksrq(), "2026-01-30");

    openForm("投诉考试");  // about 科目二 ("xueyuan01-2")
    sendText("考场指示牌不清楚，找了很久才找到候考区");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(ui::test::lastOverlaySuccess(), "投诉成功");
    openList();
    ASSERT_TRUE(waitForList("KRQM30130", 2));
    ASSERT_EQ(list->testArray().size(), 3);
    EXPECT_EQ(list->testArray().last()->zt(), "二");
    EXPECT_EQ(list->testArray().last()->ksrq(), "2026-03-13");
    EXPECT_EQ(list->testArray().last()->examgroundname(), "郫都科目二考场");
    auto* cell = qobject_cast<KTComplaintCell*>(table()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->testTime()->text(), "2026-03-13");
    EXPECT_EQ(cell->testName()->text(), "郫都科目二考场");
    ui::test::advance(5000);  // the message has gone
    ui::test::screenshot(window(), "world_my_complaints_exam_date_and_place");

    openForm("投诉驾校");
    sendText("报名费收据迟迟不给");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(ui::test::lastOverlaySuccess(), "投诉成功");

    openList();
    ui::test::tap(schoolTab());
    ASSERT_TRUE(waitForList("KRQM30135", 1));
    ASSERT_EQ(list->schoolArray().size(), 4);
    EXPECT_EQ(list->schoolArray().last()->content(), "报名费收据迟迟不给");
    EXPECT_EQ(list->schoolArray().last()->schoolname(), "成都锦华驾校");
    EXPECT_TRUE(list->schoolArray().last()->createtime().startsWith("2026-03-11"));
}

// Each complaint's text is measured once: reloads, tab presses and the same lists asked for
// again measure nothing more; a new text is measured when it comes, and the heights stay right.
TEST_F(ComplaintTest, TextsAreMeasuredOncePerRecord)
{
    answer("KRQM30130", standin::Reply::answer("1", "", examComplaints(3)));
    answer("KRQM30135", standin::Reply::answer("1", "", schoolComplaints(2)));
    openList();
    ASSERT_TRUE(waitForList("KRQM30130", 1));
    ui::test::tap(schoolTab());
    ASSERT_TRUE(waitForList("KRQM30135", 1));

    const quint64 measured = ui::TextLayout::heightsMeasured();
    for (int press = 0; press < 2; ++press) {
        ui::test::tap(examTab());
        table()->reloadData();
        table()->layoutSubviews();
        ASSERT_TRUE(waitForList("KRQM30130", 2 + press));
        ui::test::tap(schoolTab());
        ASSERT_TRUE(waitForList("KRQM30135", 2 + press));
        table()->reloadData();
        table()->layoutSubviews();
    }
    EXPECT_EQ(ui::TextLayout::heightsMeasured(), measured);

    // A fourth complaint joins: the three known texts keep their heights, the new one is measured.
    answer("KRQM30130", standin::Reply::answer("1", "", examComplaints(4)));
    ui::test::tap(examTab());
    ASSERT_TRUE(waitForList("KRQM30130", 4));
    table()->reloadData();
    EXPECT_EQ(ui::TextLayout::heightsMeasured(), measured + 1);
    for (int r = 0; r < 4; ++r) {
        const float textHeight = KTMyComplaintViewController::textHeight(list->testArray().at(r)->complaint_desc());
        EXPECT_EQ(table()->rectForRowAtIndexPath({0, r}).height, textHeight + 115) << r;
    }
}
