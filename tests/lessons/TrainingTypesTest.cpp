// Training types and recent bookings: the answer shown, the two hand-overs, the refusal.
#include "LessonsFixture.h"

#include "core/Read.h"
#include "lessons/KTE_LearnModel.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTLearnOrderViewController.h"
#include "lessons/KTOrderCell.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "lessons/KTTypeCell.h"
#include "platform/lists/TableView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"

namespace lessons_test {
namespace {

QJsonObject typesAnswer(const QJsonValue& types, const QJsonValue& history)
{
    return LessonsTest::accepted(QJsonArray{QJsonObject{{"traintypes", types}, {"orderhistory", history}}});
}

QJsonArray threeTypes()
{
    return QJsonArray{QJsonObject{{"typeid", "1"}, {"typename", "普通班"}}, QJsonObject{{"typeid", "2"}, {"typename", "VIP班"}},
                      QJsonObject{{"typeid", "3"}, {"typename", "周末班"}}};
}

QJsonObject booking(const QString& coach, const QString& school, const QJsonValue& subject)
{
    return QJsonObject{{"coachid", "JL" + coach}, {"coachname", coach}, {"ordertypeid", "1"}, {"ordertypename", "普通班"},
                       {"schoolcode", school}, {"schoolname", school + "驾校"}, {"subject", subject}};
}

class TrainingTypesTest : public LessonsTest {
protected:
    KTLearnOrderViewController* openTypes(const QJsonObject& answerObject)
    {
        answer("KRQM3015", standin::Reply::json(answerObject));
        auto* screen = open<KTLearnOrderViewController>("KTLearnOrderViewController");
        EXPECT_TRUE(waitForCount("KRQM3015", 1));
        quietPeriod();
        return screen;
    }
    static KTTypeCell* typeCell(KTLearnOrderViewController* screen, int row)
    {
        return qobject_cast<KTTypeCell*>(screen->tab_List()->cellForRowAtIndexPath({0, row}));
    }
    static KTOrderCell* orderCell(KTLearnOrderViewController* screen, int row)
    {
        return qobject_cast<KTOrderCell*>(screen->tab_List()->cellForRowAtIndexPath({1, row}));
    }
};

TEST_F(TrainingTypesTest, AnswersShowTypesAndBookingsOrNothing)
{
    struct Case {
        const char* what;
        QJsonObject answer;
        int types, bookings;
        QString firstSchool = {};  // the first booking's school line
    };
    const std::vector<Case> cases = {
        {"3 types and 2 bookings", typesAnswer(threeTypes(), QJsonArray{booking("王", "JX1", "2"), booking("李", "JX2", "3")}), 3, 2,
         "培训驾校：JX1驾校"},
        {"empty lists", typesAnswer(QJsonArray{}, QJsonArray{}), 0, 0},
        {"datas empty", accepted(QJsonArray{}), 0, 0},
        {"datas no list", QJsonObject{{"code", "1"}, {"datas", "x"}}, 0, 0},
        {"lists null", typesAnswer(QJsonValue::Null, QJsonValue::Null), 0, 0},
        {"entries of the wrong type", typesAnswer(QJsonArray{7, QJsonValue::Null}, QJsonArray{"x"}), 2, 1,
         "培训驾校："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin->clearRequests();
        KTLearnOrderViewController* screen = openTypes(c.answer);
        ASSERT_NE(screen, nullptr);
        ui::TableView* table = screen->tab_List();
        EXPECT_EQ(table->numberOfRowsInSection(0), c.types);
        EXPECT_EQ(table->numberOfRowsInSection(1), c.bookings);
        EXPECT_EQ(sentCount("KRQM3015"), 1);
        EXPECT_EQ(lastParams("KRQM3015"), (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}}));
        if (c.bookings > 0) {
            EXPECT_EQ(orderCell(screen, 0)->lab_Name()->text(), c.firstSchool);
        }
        if (c.types == 3) {
            EXPECT_EQ(typeCell(screen, 2)->btn_Type()->titleForState(ui::ControlState::Normal), "周末班");
            KTOrderCell* first = orderCell(screen, 0);
            EXPECT_EQ(first->lab_Teacher()->text(), "培训教练：王");
            EXPECT_EQ(first->lab_Type()->text(), "培训类型：普通班");
            EXPECT_EQ(first->subjectLabel()->text(), "培训科目：科目二");
            for (const auto& [section, title] : {std::pair{0, "    培训类型"}, std::pair{1, "    近期预约"}}) {
                auto* header = qobject_cast<ui::Label*>(table->headerViewForSection(section));
                ASSERT_NE(header, nullptr);
                EXPECT_EQ(header->text(), QString::fromUtf8(title));
            }
            // A type row is 32 high, a booking row 92.
            EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height, 32);
            EXPECT_EQ(table->rectForRowAtIndexPath({1, 1}).height, 92);
            ui::test::screenshot(window(), "lessons_training_types");
        }
    }
}

TEST_F(TrainingTypesTest, SubjectLineOfARecentBooking)
{
    const std::vector<std::pair<QJsonValue, QString>> cases = {
        {"2", "培训科目：科目二"}, {"3", "培训科目：科目三"}, {"1", "培训科目："},
        {"", "培训科目："},        {QJsonValue::Null, "培训科目："}, {4, "培训科目："}};
    QJsonArray history;
    for (const auto& c : cases)
        history.append(booking("王", "JX1", c.first));
    KTLearnOrderViewController* screen = openTypes(typesAnswer(QJsonArray{}, history));
    screen->tab_List()->setFrame({0, 64, 320, 2000});  // every row on screen
    screen->tab_List()->reloadData();
    for (int i = 0; i < int(cases.size()); ++i)
        EXPECT_EQ(orderCell(screen, i)->subjectLabel()->text(), cases[i].second) << i;
}

TEST_F(TrainingTypesTest, TypeButtonOpensTheCoachListForThatType)
{
    KTLearnOrderViewController* screen = openTypes(
        typesAnswer(threeTypes(), QJsonArray{booking("王", "JX028002", "3")}));
    standin::DemoLessons::install(*standin);  // the coach list from the demo answers

    ui::test::tap(typeCell(screen, 2)->btn_Type());
    ui::test::advance(500);
    auto* coaches = qobject_cast<KTOrderTeacherViewController*>(nav->topViewController());
    ASSERT_NE(coaches, nullptr);
    ASSERT_NE(coaches->aModel(), nullptr);
    EXPECT_EQ(coaches->aModel(), screen->arr_Type().at(2));
    EXPECT_TRUE(waitForCount("KRQM3020", 1));
    EXPECT_EQ(lastParams("KRQM3020").value("ordertype").toString(), "3");
}

TEST_F(TrainingTypesTest, RecentBookingOpensTheTimetableWithTheBookingsSchool)
{
    KTLearnOrderViewController* screen = openTypes(typesAnswer(threeTypes(), QJsonArray{booking("王", "JX028002", "3")}));
    answer("KRQM3035", standin::Reply::answer("0", "暂无课时"));
    ui::test::tapButton(orderCell(screen, 0), "预约");
    ui::test::advance(500);
    auto* timetable = qobject_cast<KTTeacherOrderViewController*>(nav->topViewController());
    ASSERT_NE(timetable, nullptr);
    EXPECT_EQ(timetable->aModel_Resent(), screen->arr_Resent().at(0));
    EXPECT_EQ(timetable->str_SchoolCode(), "JX028002");  // not the learner's own JX028010
    EXPECT_TRUE(waitForCount("KRQM3035", 1));

    // Coming back asks nothing again.
    nav->popViewController(false);
    quietPeriod();
    EXPECT_EQ(sentCount("KRQM3015"), 1);
}

TEST_F(TrainingTypesTest, RefusalAlertPopsTheScreenFailureKeepsIt)
{
    answer("KRQM3015", standin::Reply::answer("0", "该驾校暂无培训类型"));
    KTLearnOrderViewController* screen = open<KTLearnOrderViewController>("KTLearnOrderViewController");
    ASSERT_TRUE(settle([] { return ui::test::topAlert() != nullptr; }));
    ui::AlertView* alert = ui::test::topAlert();
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "该驾校暂无培训类型");
    EXPECT_EQ(alert->tag(), 19951023);
    ui::test::pressAlertButton("确定");
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), base);

    // An alert of another tag changes nothing.
    answer("KRQM3015", closed());
    screen = open<KTLearnOrderViewController>("KTLearnOrderViewController");
    ASSERT_TRUE(settle([] { return ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::Error; }));
    EXPECT_EQ(ui::ProgressHUD::currentText(), "获取信息失败，请检查网络");
    EXPECT_EQ(screen->tab_List()->numberOfRowsInSection(0), 0);
    auto* other = new ui::AlertView("温馨提示", "x", screen, "确定");
    other->setTag(19951022);
    other->show();
    ui::test::pressAlertButton("确定");
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(TrainingTypesTest, ShortScreenStretchesTheListToTheFoot)
{
    useShortScreen();
    KTLearnOrderViewController* screen =
        openTypes(typesAnswer(threeTypes(), QJsonArray{booking("王", "JX028010", "2"), booking("李", "JX028002", "3")}));
    EXPECT_EQ(screen->tab_List()->frame(), (ui::Rect{0, 64, 320, 416}));
    ui::test::screenshot(window(), "lessons_training_types_320x480");
}

}  // namespace
}  // namespace lessons_test
