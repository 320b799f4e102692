// The learner's exams: when the list is asked for, what each row shows by status, where a row
// tap and the booking button lead.
#include "ExamsFixture.h"

#include "platform/navigation/Screen.h"
#include "platform/views/AlertView.h"

using namespace exams_test;

namespace {

class MyExamTest : public ExamsTest {
protected:
    MyExamViewController* openExams()
    {
        exams = make<MyExamViewController>("MyExamViewController");
        stack({exams});
        waitAnswered();
        return exams;
    }
    int asked() const { return int(standin->requestsFor("KRQM3085").size()); }
    ui::TableView* table() const { return tableOf(exams); }

    MyExamViewController* exams = nullptr;
};

QJsonObject record(const QJsonObject& fields, const QString& id)
{
    QJsonObject r = fields;
    r["examorderid"] = id;
    return r;
}

}  // namespace

TEST_F(MyExamTest, AskedForEachTimeTheScreenComesIntoView)
{
    const QJsonArray records{record({{"subject", "1"}, {"status", "3"}, {"examroom", "金牛理论考试中心"},
                                     {"examtime", "2024-05-08 09:00"}, {"score", "96"}},
                                    "E1"),
                             record({{"subject", "2"}, {"status", "0"}}, "E2")};
    answer("KRQM3085", standin::Reply::answer("1", "", records));
    answer("KRQM3090", standin::Reply::answer("1", "", {}));

    // Loading the screen asks for nothing.
    exams = make<MyExamViewController>("MyExamViewController");
    exams->view();
    ui::test::processEvents();
    EXPECT_TRUE(exams->isViewLoaded());
    EXPECT_EQ(asked(), 0);

    stack({exams});
    waitAnswered();
    ASSERT_EQ(asked(), 1);
    const QJsonObject p = standin->requestsFor("KRQM3085").last().params();
    EXPECT_EQ(p, (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}}));
    ASSERT_EQ(table()->numberOfRowsInSection(0), 2);

    // Back from the rating: asked again.
    ui::test::tap(cellAt(table(), 0));
    animate();
    waitAnswered();  // the rating asks for the earlier rating of the exam
    ASSERT_NE(qobject_cast<ExamCommentViewController*>(nav->topViewController()), nullptr);
    EXPECT_EQ(asked(), 1);
    ui::test::tapTag(nav->topViewController()->view(), 19911022);
    animate();
    waitAnswered();
    EXPECT_EQ(nav->topViewController(), exams);
    EXPECT_EQ(asked(), 2);

    // Back from the exam-place list: asked again.
    ui::test::tap(bookButton(table(), 1));
    animate();
    waitAnswered();
    ASSERT_NE(qobject_cast<ExamListViewController*>(nav->topViewController()), nullptr);
    EXPECT_EQ(asked(), 2);
    ui::test::tapTag(nav->topViewController()->view(), 19911022);
    animate();
    waitAnswered();
    EXPECT_EQ(asked(), 3);

    // A refusal: the alert, the rows kept; closing it asks for nothing.
    answer("KRQM3085", standin::Reply::answer("0", "查询失败"));
    exams->viewWillAppear(false);
    waitAnswered();
    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), 19951023);
    EXPECT_EQ(alert->message(), "查询失败");
    ui::test::pressAlertButton("确定");
    ui::test::processEvents();
    EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::None) << "nothing is sent";
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    EXPECT_EQ(asked(), 4);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);

    // A transport failure: the message, the rows kept.
    ui::ProgressHUD::clearHistory();
    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
    exams->viewWillAppear(false);
    waitAnswered();
    EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
    EXPECT_EQ(ui::ProgressHUD::currentText(), "获取信息失败，请检查网络");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
}

TEST_F(MyExamTest, RowsByStatus)
{
    struct Case {
        const char* name;
        QJsonObject record;
        QStringList texts;  // the subject block, then the four lines (none for a row to book)
        bool bookable;
    };
    const QJsonValue null = QJsonValue::Null;
    const QJsonObject place{{"examroom", "双流机动车驾驶人考试中心"}, {"examtime", "2024-06-18 08:30"}};
    auto with = [&place](QJsonObject fields) {
        for (auto it = place.begin(); it != place.end(); ++it)
            if (!fields.contains(it.key()))
                fields.insert(it.key(), it.value());
        return fields;
    };
    auto lines = [](const QString& subject, const QString& status, const QString& score,
                    const QString& room = "双流机动车驾驶人考试中心", const QString& time = "2024-06-18 08:30") {
        return QStringList{subject, "考场：" + room, "时间：" + time, "状态：" + status, "得分：" + score};
    };
    const std::vector<Case> cases = {
        {"status 0", {{"subject", "2"}, {"status", "0"}}, {"科目二"}, true},
        {"status 1, no score", with({{"subject", "2"}, {"status", "1"}}), lines("科目二", "已预约待考试", "等待考试"), false},
        {"status 2, score 88", with({{"subject", "3"}, {"status", "2"}, {"score", 88}}),
         lines("科目三", "已考试未通过", "88"), false},
        {"status 3, score null", with({{"subject", "1"}, {"status", "3"}, {"score", null}}),
         lines("科目一", "已考试已通过", "等待考试"), false},
        {"status 4 as a number", with({{"subject", 4}, {"status", 4}, {"score", "0"}}), lines("科目四", "已取消", "0"),
         false},
        {"status null", {{"subject", "3"}, {"status", null}}, {"科目三"}, true},
        {"status absent", {{"subject", "4"}}, {"科目四"}, true},
        {"subject 5", with({{"subject", "5"}, {"status", "1"}}), lines("", "已预约待考试", "等待考试"), false},
        {"status 7, place null", {{"subject", "1"}, {"status", "7"}, {"examroom", null}},
         lines("科目一", "", "等待考试", "", ""), false},
    };
    QJsonArray records;
    for (const Case& c : cases)
        records.append(c.record);
    answer("KRQM3085", standin::Reply::answer("1", "", records));
    openExams();
    ui::test::screenshot(window(), "my_exams_row_rules");
    ASSERT_EQ(table()->numberOfRowsInSection(0), int(cases.size()));
    for (int i = 0; i < int(cases.size()); ++i) {
        const Case& c = cases[size_t(i)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowTexts(table(), i), c.texts);
        ui::Button* button = bookButton(table(), i);
        EXPECT_EQ(button != nullptr, c.bookable);
        if (button) {
            EXPECT_EQ(button->frame(), (ui::Rect{152, 38, 100, 36}));
            EXPECT_EQ(button->tag(), i);
        }
        EXPECT_EQ(cellAt(table(), i)->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
}

TEST_F(MyExamTest, ARowTapOpensTheRatingAndTheButtonThePlaceList)
{
    const QJsonArray records{record({{"subject", "1"}, {"status", "3"}, {"score", "96"}}, "E1"),
                             record({{"subject", "2"}, {"status", "0"}}, "E2")};
    answer("KRQM3085", standin::Reply::answer("1", "", records));
    answer("KRQM3090", standin::Reply::answer("1", "", {}));
    openExams();

    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // Beside the button: on the subject block.
        tapRowAt(table(), row, 40, 56);
        animate();
        waitAnswered();  // the rating asks for the earlier rating of the exam
        auto* rating = qobject_cast<ExamCommentViewController*>(nav->topViewController());
        ASSERT_NE(rating, nullptr);
        EXPECT_EQ(rating->examDic(), records[row].toObject());
        ui::test::tapTag(rating->view(), 19911022);
        animate();
        waitAnswered();
    }

    // On the button: the exam-place list, at its first page.
    ui::test::tap(bookButton(table(), 1));
    animate();
    waitAnswered();
    ASSERT_NE(qobject_cast<ExamListViewController*>(nav->topViewController()), nullptr);
    ASSERT_EQ(standin->requestsFor("KRQM3090").size(), 1);
    EXPECT_EQ(standin->requestsFor("KRQM3090").last().params().value("page").toString(), "1");
}

TEST_F(MyExamTest, BadAnswersNeverCrash)
{
    struct Case {
        const char* name;
        QByteArray body;
        int rows;
    };
    const std::vector<Case> cases = {
        {"datas absent", R"({"code":"1","msg":""})", 0},
        {"datas empty", R"({"code":"1","msg":"","datas":[]})", 0},
        {"datas not a list", R"({"code":"1","msg":"","datas":{"subject":"1"}})", 0},
        {"odd records", R"({"code":"1","msg":"","datas":[7,null,{"subject":1,"status":"2","score":0,"examroom":12}]})", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::Reply reply;
        reply.body = c.body;
        answer("KRQM3085", reply);
        openExams();
        EXPECT_EQ(table()->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(ui::test::topAlert(), nullptr);
    }
    // Elements that are no records show as records without keys: a subject to book.
    EXPECT_EQ(rowTexts(table(), 0), QStringList{""});
    EXPECT_NE(bookButton(table(), 1), nullptr);
    EXPECT_EQ(rowTexts(table(), 2), (QStringList{"科目一", "考场：12", "时间：", "状态：已考试未通过", "得分：0"}));
}

TEST_F(MyExamTest, OnAShortScreenTheTablesReachTheFoot)
{
    answer("KRQM3085", standin::Reply::answer("1", "", {}));
    answer("KRQM3095", standin::Reply::answer("1", "", {}));
    answer("KRQM3090", standin::Reply::answer("1", "", {}));
    for (float height : {568.0f, 480.0f}) {
        ui::Screen::main().setSize(ui::Size{320, height});
        for (const char* identifier : {"MyExamViewController", "ExamPlanViewController", "ExamListViewController"}) {
            SCOPED_TRACE(identifier);
            ui::ViewController* screen = make<ui::ViewController>(identifier);
            stack({screen});
            waitAnswered();
            const ui::Rect frame = tableOf(screen)->frame();
            EXPECT_EQ(frame.y + frame.height, height);
        }
    }
    ui::Screen::main().reset();
}
