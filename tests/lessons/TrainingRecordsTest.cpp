// The learner's training records of one subject, by school and by coach: what each list
// sends, its rows, the school that opens its coaches, and answers that are refused, fail or
// hold odd values.
#include "TrainingFixture.h"

#include "lessons/SingleStudyDetailViewController.h"
#include "lessons/StudyHisViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/Label.h"

namespace lessons_test {
namespace {

const QJsonValue null = QJsonValue::Null;

QJsonObject school(const QJsonValue& name, const QJsonValue& code, const QJsonValue& time, const QJsonValue& fees)
{
    return QJsonObject{{"schoolname", name}, {"schoolcode", code}, {"traintime", time}, {"trainexpense", fees}};
}

QJsonObject coach(const QJsonValue& name, const QJsonValue& time, const QJsonValue& fees)
{
    return QJsonObject{{"coachname", name}, {"traintime", time}, {"trainexpense", fees}};
}

class TrainingRecordsTest : public TrainingTest {
protected:
    StudyHisViewController* openSchools(const QString& subjectStr, const standin::Reply& reply)
    {
        answer("KRQM3075", reply);
        const qsizetype before = sentCount("KRQM3075");
        schools = open<StudyHisViewController>("StudyHisViewController",
                                               [&](StudyHisViewController* s) { s->setSubjectStr(subjectStr); });
        EXPECT_TRUE(waitForCount("KRQM3075", before + 1));
        return schools;
    }
    static ui::TableView* tableOf(ui::ViewController* screen) { return screen->outlet<ui::TableView>("tableview"); }
    static QList<ui::Label*> labels(ui::TableView* table, int r)
    {
        table->scrollToRowAtIndexPath({0, r}, ui::TableViewScrollPosition::Middle, false);
        ui::TableViewCell* cell = table->cellForRowAtIndexPath({0, r});
        return cell ? cell->contentView()->findChildren<ui::Label*>() : QList<ui::Label*>();
    }
    static QStringList texts(ui::TableView* table, int r)
    {
        QStringList list;
        for (ui::Label* label : labels(table, r))
            list << label->text();
        return list;
    }
    // The coach list a tap on the school row opened, once its answer is in.
    SingleStudyDetailViewController* tapSchool(int r)
    {
        const qsizetype before = sentCount("KRQM3080");
        ui::test::tap(tableOf(schools)->cellForRowAtIndexPath({0, r}));
        ui::test::advance(500);
        auto* coaches = qobject_cast<SingleStudyDetailViewController*>(nav->topViewController());
        EXPECT_NE(coaches, nullptr);
        EXPECT_TRUE(waitForCount("KRQM3080", before + 1));
        return coaches;
    }

    StudyHisViewController* schools = nullptr;
};

TEST_F(TrainingRecordsTest, SchoolRowsShowTimeAndFeesByTheRules)
{
    struct Case {
        const char* name;
        QJsonObject record;
        QStringList values;  // school, time, fees
    };
    const std::vector<Case> cases = {
        {"texts", school("成都蜀风驾校", "JX028010", "90", "300"), {"成都蜀风驾校", "1小时30分钟", "300元"}},
        {"nulls", school(null, null, null, null), {"", "0小时0分钟", "元"}},
        {"numbers", school(7, 8, 125, 99.5), {"7", "2小时5分钟", "99.5元"}},
        {"absent", QJsonObject{}, {"", "0小时0分钟", "元"}},
    };
    for (int count : {0, 2, 4}) {
        SCOPED_TRACE(count);
        QJsonArray datas;
        for (int i = 0; i < count; ++i)
            datas.append(cases[i].record);
        openSchools("2", standin::Reply::answer("1", "", datas));
        ui::TableView* table = tableOf(schools);
        ASSERT_EQ(table->numberOfRowsInSection(0), count);
        EXPECT_EQ(schools->dataArr().size(), count);
        for (int r = 0; r < count; ++r) {
            SCOPED_TRACE(cases[r].name);
            const Case& c = cases[r];
            EXPECT_EQ(texts(table, r), (QStringList{"培训驾校：", c.values[0], "培训学时：", c.values[1], "培训费用：", c.values[2]}));
            const QList<ui::Label*> row = labels(table, r);
            EXPECT_EQ(row[1]->textColor(), QColor(0xFF, 0x80, 0x00));
            EXPECT_EQ(row[3]->textColor(), row[0]->textColor());
            EXPECT_EQ(row[5]->frame(), (ui::Rect{95, 60, 205, 18}));
            EXPECT_EQ(table->cellForRowAtIndexPath({0, r})->accessoryType(),
                      ui::TableViewCellAccessoryType::DisclosureIndicator);
            EXPECT_EQ(table->rectForRowAtIndexPath({0, r}).height, 93);
            // The row's own separator line under the three lines.
            QList<ui::Rect> lines;
            for (ui::View* view : table->cellForRowAtIndexPath({0, r})->contentView()->subviews())
                if (!qobject_cast<ui::Label*>(view))
                    lines << view->frame();
            EXPECT_EQ(lines, QList<ui::Rect>{(ui::Rect{6, 92, 314, 1})});
        }
        EXPECT_FALSE(ui::test::topAlert());
        nav->popViewController(false);
    }
    const QJsonObject p = lastParams("KRQM3075");
    EXPECT_EQ(p, (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}, {"subject", "2"}}));
}

TEST_F(TrainingRecordsTest, ASchoolOpensItsCoachesForTheSameSubject)
{
    openSchools("3", standin::Reply::answer("1", "", {school("成都东门驾校", "JX028002", "510", "865"), school("无码驾校", null, "60", "100")}));
    answer("KRQM3080", standin::Reply::answer("1", "", {coach("孙志强", "360", "540"), coach(null, null, null), coach("胡永刚", 150, 325)}));

    SingleStudyDetailViewController* coaches = tapSchool(0);
    ASSERT_NE(coaches, nullptr);
    EXPECT_EQ(coaches->subjectStr(), "3");
    EXPECT_EQ(coaches->trainschoolcode(), "JX028002");
    EXPECT_EQ(lastParams("KRQM3080"),
              (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}, {"subject", "3"}, {"trainschoolcode", "JX028002"}}));
    ui::TableView* table = tableOf(coaches);
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(texts(table, 0), (QStringList{"培训教练：", "孙志强", "培训学时：", "6小时0分钟", "培训费用：", "540元"}));
    EXPECT_EQ(texts(table, 1), (QStringList{"培训教练：", "", "培训学时：", "0小时0分钟", "培训费用：", "元"}));
    EXPECT_EQ(texts(table, 2), (QStringList{"培训教练：", "胡永刚", "培训学时：", "2小时30分钟", "培训费用：", "325元"}));
    EXPECT_EQ(labels(table, 0)[1]->textColor(), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->accessoryType(), ui::TableViewCellAccessoryType::None);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height, 93);
    // A coach row leads nowhere.
    ui::test::tap(table->cellForRowAtIndexPath({0, 0}));
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), coaches);

    // Back on the schools, nothing is asked again; a school without a code asks with an
    // empty one.
    coaches->performAction(QStringLiteral("backBtnClick"), nullptr);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), schools);
    EXPECT_EQ(sentCount("KRQM3075"), 1);
    EXPECT_EQ(tableOf(schools)->numberOfRowsInSection(0), 2);
    coaches = tapSchool(1);
    ASSERT_NE(coaches, nullptr);
    const QJsonValue code = lastParams("KRQM3080").value("trainschoolcode");
    ASSERT_TRUE(code.isString());
    EXPECT_EQ(code.toString(), "");
    EXPECT_EQ(lastParams("KRQM3080").value("subject").toString(), "3");
}

TEST_F(TrainingRecordsTest, RefusalsFailuresAndOddAnswersLeaveBothListsEmpty)
{
    for (const char* code : {"KRQM3075", "KRQM3080"}) {
        for (const BadAnswer& c : badAnswers()) {
            SCOPED_TRACE(std::string(code) + " " + c.name);
            ui::ProgressHUD::clearHistory();
            ui::ViewController* screen = nullptr;
            if (QString(code) == "KRQM3075") {
                screen = openSchools("2", c.reply);
            } else {
                openSchools("2", standin::Reply::answer("1", "", {school("成都蜀风驾校", "JX028010", "90", "300")}));
                answer("KRQM3080", c.reply);
                screen = tapSchool(0);
            }
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(tableOf(screen)->numberOfRowsInSection(0), 0);
            expectShown(c, screen);
            standin->clearRequests();
        }
    }
}

TEST_F(TrainingRecordsTest, ShortScreenStretchesEachListToTheFoot)
{
    useShortScreen();
    for (const char* identifier : {"TimeMangerViewController", "StudyHisViewController", "SingleStudyDetailViewController"}) {
        SCOPED_TRACE(identifier);
        ui::ViewController* screen = open<ui::ViewController>(identifier);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(tableOf(screen)->frame(), (ui::Rect{0, 64, 320, 416}));
        quietPeriod();
        nav->popViewController(false);
    }
}

}  // namespace
}  // namespace lessons_test
