// The exam plans of one place: the header, the plan rows, the booking and where it returns to.
#include "ExamsFixture.h"

#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/views/TextLayout.h"

using namespace exams_test;

namespace {

// A learner's exam list of a class of its own: the booking returns to it all the same.
class OwnExamList : public MyExamViewController {};

const QJsonObject kPlace{{"name", "双流机动车驾驶人考试中心"}, {"examroomid", "KC028003"}, {"studentnum", "6027"},
                         {"passrate", "88.1"}, {"address", "成都市双流区西航港大道二段95号"}};

QJsonArray threePlans()
{
    return {QJsonObject{{"examtime", "2024-06-18 08:30"}, {"examineecount", "60"}, {"alreadycount", "41"},
                        {"examplancode", "KC028003-01"}},
            QJsonObject{{"examtime", "2024-06-19 14:00"}, {"examineecount", 60}, {"alreadycount", QJsonValue::Null},
                        {"examplancode", QJsonValue::Null}},
            QJsonObject{{"examtime", "2024-06-21 08:30"}, {"examineecount", "80"}, {"alreadycount", "37"},
                        {"examplancode", "KC028003-03"}}};
}

class ExamPlanTest : public ExamsTest {
protected:
    // The plan screen of `place` over these screens.
    ExamPlanViewController* openPlans(const QJsonObject& place = kPlace, QList<ui::ViewController*> below = {})
    {
        plans = make<ExamPlanViewController>("ExamPlanViewController");
        plans->setExamDic(place);
        below << plans;
        stack(below);
        waitAnswered();
        return plans;
    }
    QString header(const char* outlet) const { return plans->outlet<ui::Label>(outlet)->text(); }
    ui::TableView* table() const { return tableOf(plans); }
    QList<standin::Request> bookings() const { return standin->requestsFor("KRQM30100"); }

    ExamPlanViewController* plans = nullptr;
};

}  // namespace

TEST_F(ExamPlanTest, HeaderFromThePlace)
{
    struct Case {
        const char* name;
        QJsonObject place;
        QString title, examinees, passRate, address;
    };
    const QJsonValue null = QJsonValue::Null;
    const std::vector<Case> cases = {
        {"all given", kPlace, "双流机动车驾驶人考试中心", "(已考人数:6027)", "通过率:88.1％", "地址:成都市双流区西航港大道二段95号"},
        {"absent", QJsonObject{}, "", "(已考人数:0)", "通过率:0％", "地址:"},
        {"null", {{"name", null}, {"studentnum", null}, {"passrate", null}, {"address", null}}, "", "(已考人数:)",
         "通过率:％", "地址:"},
        {"numbers", {{"name", 7}, {"studentnum", 120}, {"passrate", 91.5}, {"address", 3}}, "7", "(已考人数:120)",
         "通过率:91.5％", "地址:3"},
    };
    answer("KRQM3095", standin::Reply::answer("1", "", {}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPlans(c.place);
        EXPECT_EQ(header("nameLab"), c.title);
        EXPECT_EQ(header("numLab"), c.examinees);
        EXPECT_EQ(header("passLab"), c.passRate);
        EXPECT_EQ(header("addLab"), c.address);
        EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    }
}

// The address stands inside the header's white band: one a little too long for a line
// shrinks onto it (no character left alone on a second line), a longer one takes two whole
// lines that end above the band's foot.
TEST_F(ExamPlanTest, AddressStandsInsideTheHeader)
{
    answer("KRQM3095", standin::Reply::answer("1", "", {}));
    const QString longAddress = QStringLiteral("成都市双流区西航港街道西航港大道二段95号北门");
    for (const QString& address : {kPlace["address"].toString(), longAddress}) {
        SCOPED_TRACE(address.toStdString());
        QJsonObject place = kPlace;
        place["address"] = address;
        openPlans(place);
        const ui::Label* label = plans->outlet<ui::Label>("addLab");
        ASSERT_NE(label, nullptr);
        const float band = label->superview()->frame().height;
        EXPECT_LE(label->frame().maxY(), band - 2);
        if (address == longAddress) {
            EXPECT_EQ(label->numberOfLines(), 2);
            EXPECT_EQ(ui::TextLayout::lineCount(label->text(), label->font(), label->frame().width), 2);
            EXPECT_LE(label->textHeight(), label->frame().height);
        } else {
            EXPECT_EQ(label->numberOfLines(), 1);
            EXPECT_LE(ui::TextLayout::width(label->text(), label->displayedFont()), label->frame().width);
        }
        ui::test::screenshot(window(), address == longAddress ? "exam_plans_long_address" : "exam_plans_address");
    }
}

TEST_F(ExamPlanTest, PlanRowsAndWhatABookingSends)
{
    answer("KRQM3095", standin::Reply::answer("1", "", threePlans()));
    answer("KRQM30100", standin::Reply::answer("1", "预约成功"));
    openPlans();
    ASSERT_EQ(standin->requestsFor("KRQM3095").size(), 1);
    EXPECT_EQ(standin->requestsFor("KRQM3095").first().params(),
              (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}, {"examroomid", "KC028003"}}));
    ASSERT_EQ(table()->numberOfRowsInSection(0), 3);
    ui::test::screenshot(window(), "exam_plans_rows");
    EXPECT_EQ(rowTexts(table(), 0), (QStringList{"考试时间：2024-06-18 08:30", "可考人数：60", "已报人数：41"}));
    EXPECT_EQ(rowTexts(table(), 1), (QStringList{"考试时间：2024-06-19 14:00", "可考人数：60", "已报人数："}));
    for (int row = 0; row < 3; ++row) {
        ui::Button* button = bookButton(table(), row);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->tag(), row);
        EXPECT_EQ(button->frame(), (ui::Rect{210, 25, 100, 36}));
    }
    // A tap on a row beside its button does nothing.
    tapRowAt(table(), 0, 60, 40);
    animate();
    EXPECT_EQ(nav->topViewController(), plans);
    EXPECT_TRUE(bookings().isEmpty());

    // The tag picks the plan; a null plan code goes as the empty text. Without a learner's
    // exam list in the stack the screen stays with its rows, which are not asked for again.
    struct Case {
        int row;
        QString code;
    };
    for (const Case& c : {Case{2, "KC028003-03"}, Case{1, ""}}) {
        SCOPED_TRACE(c.row);
        ui::ProgressHUD::clearHistory();
        ui::test::tap(bookButton(table(), c.row));
        waitAnswered();
        ASSERT_FALSE(bookings().isEmpty());
        EXPECT_EQ(bookings().last().params(), (QJsonObject{{"uid", "xueyuan01"},
                                                          {"schoolcode", "JX028010"},
                                                          {"examroomid", "KC028003"},
                                                          {"examplancode", c.code}}));
        EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Info);
        EXPECT_EQ(ui::ProgressHUD::currentText(), "预约成功");
        animate();
        EXPECT_EQ(nav->topViewController(), plans);
        EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
    }
    EXPECT_EQ(standin->requestsFor("KRQM3095").size(), 1);

    // A null place id goes as the empty text in both requests.
    openPlans(QJsonObject{{"examroomid", QJsonValue::Null}});
    EXPECT_EQ(standin->requestsFor("KRQM3095").last().params().value("examroomid"), QJsonValue(""));
    ui::test::tap(bookButton(table(), 0));
    waitAnswered();
    EXPECT_EQ(bookings().last().params().value("examroomid"), QJsonValue(""));
}

TEST_F(ExamPlanTest, ABookingReturnsToTheExamListNearestTheRoot)
{
    answer("KRQM3095", standin::Reply::answer("1", "", threePlans()));
    answer("KRQM30100", standin::Reply::answer("1", "预约成功"));
    answer("KRQM3085", standin::Reply::answer("1", "", {}));
    struct Case {
        const char* name;
        std::function<QList<ui::ViewController*>()> below;
        int target;  // index in the stack under the plans (the opener is 0)
    };
    const std::vector<Case> cases = {
        {"two exam lists",
         [this] {
             return QList<ui::ViewController*>{make<MyExamViewController>("MyExamViewController"),
                                               make<MyExamViewController>("MyExamViewController"),
                                               make<ExamListViewController>("ExamListViewController")};
         },
         1},
        {"a class of its own", [] { return QList<ui::ViewController*>{new ui::ViewController(), new OwnExamList()}; },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin->clearRequests();
        openPlans(kPlace, c.below());
        const QList<ui::ViewController*> screens = nav->viewControllers();
        ui::ProgressHUD::clearHistory();
        ui::test::tap(bookButton(table(), 0));
        waitAnswered();
        animate();
        waitAnswered();
        EXPECT_EQ(nav->topViewController(), screens[c.target]);
        EXPECT_EQ(nav->viewControllers(), screens.mid(0, c.target + 1));
        // "预约成功" first, then the exam list asks again as it comes back.
        QStringList overlay;
        for (const auto& event : ui::ProgressHUD::history())
            overlay << event.text;
        EXPECT_EQ(overlay.mid(0, 3), (QStringList{"正在获取", "预约成功", "正在获取"}));
        EXPECT_EQ(codesAmong({"KRQM3095", "KRQM30100", "KRQM3085"}), (QStringList{"KRQM3095", "KRQM30100", "KRQM3085"}));
    }
}

TEST_F(ExamPlanTest, RefusedOrFailedRequestsShowThePatternsMessages)
{
    struct Case {
        const char* name;
        bool refused;  // else a transport failure
    };
    for (const Case& c : {Case{"refused", true}, Case{"transport failure", false}}) {
        SCOPED_TRACE(c.name);
        ServiceConfig::setBaseURL(standin->baseUrl());
        ui::ProgressHUD::clearHistory();
        if (c.refused)
            answer("KRQM3095", standin::Reply::answer("0", "该考场暂无考试计划"));
        else
            ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
        openPlans();
        EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
        EXPECT_EQ(header("nameLab"), "双流机动车驾驶人考试中心");
        if (c.refused) {
            ui::AlertView* alert = ui::test::topAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->tag(), 19951023);
            EXPECT_EQ(alert->title(), "温馨提示");
            EXPECT_EQ(alert->message(), "该考场暂无考试计划");
            ui::test::pressAlertButton("确定");
            EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::None) << "nothing asks again";
        } else {
            EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
            EXPECT_EQ(ui::ProgressHUD::currentText(), "获取信息失败，请检查网络");
        }
        EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    }

    // A refused booking: the alert, the screen stays as it was.
    ServiceConfig::setBaseURL(standin->baseUrl());
    answer("KRQM3095", standin::Reply::answer("1", "", threePlans()));
    answer("KRQM30100", standin::Reply::answer("0", "没有可以预约的科目"));
    openPlans(kPlace, {make<MyExamViewController>("MyExamViewController")});
    ui::test::tap(bookButton(table(), 0));
    waitAnswered();
    ASSERT_NE(ui::test::topAlert(), nullptr);
    EXPECT_EQ(ui::test::topAlert()->message(), "没有可以预约的科目");
    ui::test::pressAlertButton("确定");
    animate();
    EXPECT_EQ(nav->topViewController(), plans);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
}

TEST_F(ExamPlanTest, ASecondTapWhileTheBookingRunsSendsNothing)
{
    answer("KRQM3095", standin::Reply::answer("1", "", threePlans()));
    answer("KRQM30100", standin::Reply::answer("1", "预约成功"));
    // The booking's answer waits until both taps are done.
    standin->hold("KRQM30100");
    openPlans();
    ui::test::tap(bookButton(table(), 0));
    ui::test::tap(bookButton(table(), 1));
    standin->release("KRQM30100");
    waitAnswered();
    EXPECT_EQ(bookings().size(), 1);
    EXPECT_EQ(bookings().first().params().value("examplancode").toString(), "KC028003-01");
}

TEST_F(ExamPlanTest, BadAnswersNeverCrash)
{
    struct Case {
        const char* name;
        QByteArray body;
        QList<QStringList> rows;
    };
    const std::vector<Case> cases = {
        {"datas absent", R"({"code":"1","msg":""})", {}},
        {"datas not a list", R"({"code":"1","msg":"","datas":"x"})", {}},
        {"odd records",
         R"({"code":"1","msg":"","datas":[3,{"examtime":20240618,"examineecount":null},{"alreadycount":[1]}]})",
         {{"考试时间：", "可考人数：", "已报人数："},
          {"考试时间：20240618", "可考人数：", "已报人数："},
          {"考试时间：", "可考人数：", "已报人数：[1]"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::Reply reply;
        reply.body = c.body;
        answer("KRQM3095", reply);
        openPlans();
        ASSERT_EQ(table()->numberOfRowsInSection(0), c.rows.size());
        for (int i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(rowTexts(table(), i), c.rows[i]);
    }
    // The plan of a record that was no record books with an empty code.
    answer("KRQM30100", standin::Reply::answer("1", ""));
    ui::test::tap(bookButton(table(), 0));
    waitAnswered();
    EXPECT_EQ(bookings().last().params().value("examplancode").toString(), "");
}

TEST_F(ExamPlanTest, DemoPlansOfAPlace)
{
    standin->setNow(QDateTime(QDate(2024, 6, 16), QTime(10, 0)));
    standin::DemoExams::install(*standin);
    QJsonObject place = standin::DemoExams().places().at(2).toObject();
    place["imgpath"] = place.value("imgpath").toString().replace("${ROOT}", standin->rootUrl());
    openPlans(place);
    ASSERT_EQ(table()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(rowTexts(table(), 0).first(), "考试时间：2024-06-18 08:30");
    ASSERT_TRUE(ui::test::waitUntil([this] {
        ui::test::advance(1);
        return plans->outlet<ui::ImageView>("logoImg")->image().name() != "tempImg";
    }));
    ui::test::screenshot(window(), "exam_plans");
}
