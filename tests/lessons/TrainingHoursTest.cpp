// The learner's training hours: what the request sends, the four subject headers by status,
// the training-item rows, answers that are refused, fail or hold odd values, and the row
// that opens a subject's records.
#include "TrainingFixture.h"

#include "lessons/StudyHisViewController.h"
#include "lessons/TimeMangerViewController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/Label.h"
#include "platform/views/TextLayout.h"

#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <utility>

namespace lessons_test {
namespace {

const QJsonValue null = QJsonValue::Null;

// The first and last columns of the picture that hold ink (anything darker than light grey),
// or -1 and -1 when none does.
std::pair<int, int> inkColumns(const QImage& picture)
{
    int left = -1, right = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 200) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

QJsonObject item(const QJsonValue& name, const QJsonValue& studied, const QJsonValue& passed, const QJsonValue& time)
{
    return QJsonObject{{"name", name}, {"studied", studied}, {"passed", passed}, {"time", time}};
}

QJsonObject subject(const QJsonValue& status, const QJsonArray& items = {}, const QJsonValue& studytime = "0",
                    const QJsonValue& distance = "0")
{
    return QJsonObject{{"status", status}, {"studytime", studytime}, {"distance", distance}, {"studytypes", items}};
}

class TrainingHoursTest : public TrainingTest {
protected:
    TimeMangerViewController* openHours(const standin::Reply& reply)
    {
        answer("KRQM3070", reply);
        screen = open<TimeMangerViewController>("TimeMangerViewController");
        EXPECT_TRUE(waitForCount("KRQM3070", 1));
        return screen;
    }
    ui::TableView* table() const { return screen->outlet<ui::TableView>("tableview"); }

    // What a section's header shows: its height, then the texts of its labels in the order
    // they stand (subject, status, and the column titles when there are any).
    QStringList header(int section) const
    {
        QStringList texts{QString::number(table()->rectForHeaderInSection(section).height)};
        if (ui::View* view = table()->headerViewForSection(section))
            for (auto* label : view->findChildren<ui::Label*>())
                texts << label->text();
        return texts;
    }
    QStringList row(int section, int r) const
    {
        table()->scrollToRowAtIndexPath({section, r}, ui::TableViewScrollPosition::Middle, false);
        QStringList texts;
        if (ui::TableViewCell* cell = table()->cellForRowAtIndexPath({section, r}))
            for (auto* label : cell->contentView()->findChildren<ui::Label*>())
                texts << label->text();
        return texts;
    }
    QList<int> rowCounts() const
    {
        QList<int> counts;
        for (int s = 0; s < table()->numberOfSections(); ++s)
            counts << table()->numberOfRowsInSection(s);
        return counts;
    }

    TimeMangerViewController* screen = nullptr;
};

const QStringList kTitles{"项目", "已练习", "已通过", "学时"};

QStringList with(QStringList texts, const QStringList& more)
{
    return texts << more;
}

TEST_F(TrainingHoursTest, HeadersShowEachSubjectByItsStatus)
{
    const QJsonArray twoItems{item("201", "3", "2", "90"), item("202", "1", "1", "30")};
    struct Case {
        const char* name;
        QJsonArray datas;
        QList<QStringList> headers;
        QList<int> rows;
    };
    const std::vector<Case> cases = {
        {"no record", {},
         {{"50", "科目一", ""}, {"50", "科目二", ""}, {"50", "科目三", ""}, {"50", "科目四", ""}}, {0, 0, 0, 0}},
        {"one passed, two training, three passed, four untrained",
         {subject("1", twoItems), subject("0", twoItems, "125", "1500"), subject("1", twoItems), subject("-1", twoItems)},
         {{"50", "科目一", "已通过"},
          with({"85", "科目二", "培训中(共计2小时5分钟,1Km500m)"}, kTitles),
          {"50", "科目三", "已通过"},
          {"50", "科目四", "未培训"}},
         {0, 2, 2, 0}},
        {"one and four in training have no totals",
         {subject("0", twoItems, "125", "1500"), subject("-1"), subject(2, twoItems), subject("0", twoItems, "125", "1500")},
         {{"50", "科目一", "培训中"}, {"50", "科目二", "未培训"}, {"50", "科目三", ""}, {"50", "科目四", "培训中"}},
         {0, 0, 2, 0}},
        {"null and absent status show none, rows stay",
         {subject(null), subject(null, twoItems), QJsonObject{{"studytypes", twoItems}}, QJsonObject{}},
         {{"50", "科目一", ""}, {"50", "科目二", ""}, {"50", "科目三", ""}, {"50", "科目四", ""}},
         {0, 2, 2, 0}},
        {"numbers, empty and null totals",
         {subject(1), subject(0, twoItems, 61, 999.0), subject("", {}, null, null), subject(-1)},
         {{"50", "科目一", "已通过"},
          with({"85", "科目二", "培训中(共计1小时1分钟,0Km999m)"}, kTitles),
          with({"85", "科目三", "培训中(共计0小时0分钟,0Km0m)"}, kTitles),
          {"50", "科目四", "未培训"}},
         {0, 2, 0, 0}},
        {"two records, one not a record",
         {subject("1"), QJsonValue("x")},
         {{"50", "科目一", "已通过"}, {"50", "科目二", ""}, {"50", "科目三", ""}, {"50", "科目四", ""}},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openHours(standin::Reply::answer("1", "", c.datas));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(table()->numberOfSections(), 4);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(header(s), c.headers[s]) << "section " << s;
        EXPECT_EQ(rowCounts(), c.rows);
        EXPECT_FALSE(ui::test::topAlert());
        nav->popViewController(false);
        standin->clearRequests();
    }
}

TEST_F(TrainingHoursTest, TheTrainingHeaderShrinksItsTotalsAndStandsItsTitlesOverTheColumns)
{
    openHours(standin::Reply::answer(
        "1", "", {subject("1"), subject("0", {item("201", "3", "2", "90")}, "123456789", "987654321"), subject("-1"), subject("-1")}));
    ui::View* head = table()->headerViewForSection(1);
    ASSERT_NE(head, nullptr);
    const QList<ui::Label*> labels = head->findChildren<ui::Label*>();
    ASSERT_EQ(labels.size(), 6);
    ui::Label* status = labels[1];
    EXPECT_EQ(status->text(), "培训中(共计2057613小时9分钟,987654Km321m)");
    EXPECT_TRUE(status->adjustsFontSizeToFitWidth());
    EXPECT_LT(status->displayedFont().pixelSize(), 14);
    EXPECT_EQ(status->font().pixelSize(), 14);
    EXPECT_FALSE(table()->headerViewForSection(0)->findChildren<ui::Label*>()[1]->adjustsFontSizeToFitWidth());

    // The subject box, the status box, then each title box right above its column.
    EXPECT_EQ(qobject_cast<ui::View*>(labels[0]->parentWidget())->frame(), (ui::Rect{0, 5, 90, 40}));
    EXPECT_EQ(qobject_cast<ui::View*>(status->parentWidget())->frame(), (ui::Rect{90, 5, 230, 40}));
    ui::TableViewCell* cell = table()->cellForRowAtIndexPath({1, 0});
    ASSERT_NE(cell, nullptr);
    const QList<ui::Label*> columns = cell->contentView()->findChildren<ui::Label*>();
    ASSERT_EQ(columns.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto* titleBox = qobject_cast<ui::View*>(labels[2 + i]->parentWidget());
        const auto* columnBox = qobject_cast<ui::View*>(columns[i]->parentWidget());
        EXPECT_EQ(titleBox->frame(), (ui::Rect{90 + 57.5f * i, 45, 56.5f, 40}));
        EXPECT_EQ(columnBox->frame(), (ui::Rect{90 + 57.5f * i, 0, 56.5f, 40}));
        EXPECT_EQ(labels[2 + i]->textColor(), QColor(Qt::white));
        // The duration keeps to one line (shrinking to fit); the other columns take two.
        EXPECT_EQ(columns[i]->numberOfLines(), i == 3 ? 1 : 2);
    }
    EXPECT_EQ(table()->rectForRowAtIndexPath({1, 0}).height, 41);
}

TEST_F(TrainingHoursTest, RowsShowEachTrainingItem)
{
    struct Case {
        const char* name;
        QJsonValue item;
        QStringList texts;
    };
    const std::vector<Case> cases = {
        {"texts", item("316", "5", "3", "75"), {"夜考模拟灯光", "5次", "3次", "1小时15分钟"}},
        {"unknown code", item("317", "1", "0", "59"), {"", "1次", "0次", "0小时59分钟"}},
        {"absent counts", QJsonObject{{"name", "301"}, {"time", "30"}}, {"上车准备", "0次", "0次", "0小时30分钟"}},
        {"null values", item(null, null, null, null), {"", "0次", "0次", "0小时0分钟"}},
        {"numbers", item(305, 12, 9, 120), {"通过路口", "12次", "9次", "2小时0分钟"}},
        {"empty counts", item("200", "", "", ""), {"综合练习", "次", "次", "0小时0分钟"}},
        {"not a record", QJsonValue(7), {"", "0次", "0次", "0小时0分钟"}},
    };
    QJsonArray items;
    for (const Case& c : cases)
        items.append(c.item);
    openHours(standin::Reply::answer("1", "", {subject("1"), subject("1"), subject("0", items, "300", "4500"), subject("-1")}));
    ASSERT_EQ(table()->numberOfRowsInSection(2), int(cases.size()));
    for (int r = 0; r < int(cases.size()); ++r) {
        SCOPED_TRACE(cases[r].name);
        EXPECT_EQ(row(2, r), cases[r].texts);
        // The duration stands whole on one line of its column, in a font that fits.
        ui::TableViewCell* cell = table()->cellForRowAtIndexPath({2, r});
        ASSERT_NE(cell, nullptr);
        const QList<ui::Label*> labels = cell->contentView()->findChildren<ui::Label*>();
        ASSERT_EQ(labels.size(), 4);
        const ui::Label* hours = labels[3];
        EXPECT_EQ(hours->numberOfLines(), 1);
        EXPECT_LE(ui::TextLayout::width(hours->text(), hours->displayedFont()), hours->frame().width);
        EXPECT_GE(hours->displayedFont().pixelSize(), 8);
        // Drawn, it stands whole inside its box, clear of the box's edges, the last of them
        // the window's: as wide as the text drawn alone in that font.
        auto* box = qobject_cast<ui::View*>(hours->parentWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_LE(box->mapTo(window(), QPoint(box->width(), 0)).x(), 320);
        const auto [left, right] = inkColumns(box->grab().toImage());
        EXPECT_GT(left, 0) << "the text touches the box's left edge";
        EXPECT_LT(right, box->width() - 1) << "the text touches the box's right edge";
        QImage alone(200, 40, QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::white);
        QPainter painter(&alone);
        painter.setFont(hours->displayedFont());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(20, 0, 180, 40), Qt::AlignLeft | Qt::AlignVCenter, hours->text());
        painter.end();
        const auto [aloneLeft, aloneRight] = inkColumns(alone);
        EXPECT_NEAR(right - left, aloneRight - aloneLeft, 1) << "the text is cut";
    }
    ui::test::screenshot(window(), "training_hours_durations");
}

TEST_F(TrainingHoursTest, RefusalsFailuresAndOddAnswersLeaveTheNamesOnly)
{
    std::vector<BadAnswer> cases = badAnswers();
    cases.push_back({"\"studytypes\" null or not a list",
                     body(R"({"code":"1","datas":[{"status":"1"},{"status":"1","studytypes":null},)"
                          R"({"status":"1","studytypes":{"name":"301"}},{}]})"),
                     {}, {}});
    for (const BadAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ProgressHUD::clearHistory();
        openHours(c.reply);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(rowCounts(), (QList<int>{0, 0, 0, 0}));
        EXPECT_EQ(header(1).mid(0, 2), (QStringList{"50", "科目二"}));
        expectShown(c, screen);
        EXPECT_EQ(sentCount("KRQM3070"), 1);
        nav->popViewController(false);
        standin->clearRequests();
    }
}

TEST_F(TrainingHoursTest, AsksOnceForTheSignedInLearnerAndARowOpensItsSubjectsRecords)
{
    const QJsonArray items{item("201", "3", "2", "90")};
    openHours(standin::Reply::answer("1", "", {subject("1"), subject("0", items), subject("0", items), subject("-1")}));
    const QJsonObject p = lastParams("KRQM3070");
    EXPECT_EQ(p, (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}}));
    answer("KRQM3075", standin::Reply::answer("1", "", {}));

    for (const auto& [section, subjectStr] : std::vector<std::pair<int, QString>>{{1, "2"}, {2, "3"}}) {
        SCOPED_TRACE(section);
        ui::test::tap(table()->cellForRowAtIndexPath({section, 0}));
        ui::test::advance(500);
        auto* records = qobject_cast<StudyHisViewController*>(nav->topViewController());
        ASSERT_NE(records, nullptr);
        EXPECT_EQ(records->subjectStr(), subjectStr);
        ASSERT_TRUE(waitForCount("KRQM3075", section));
        EXPECT_EQ(lastParams("KRQM3075").value("subject").toString(), subjectStr);
        records->performAction(QStringLiteral("backBtnClick"), nullptr);
        ui::test::advance(500);
        EXPECT_EQ(nav->topViewController(), screen);
    }
    // Coming back shows what was there, without asking again.
    quietPeriod();
    EXPECT_EQ(sentCount("KRQM3070"), 1);
    EXPECT_EQ(rowCounts(), (QList<int>{0, 1, 1, 0}));
    EXPECT_EQ(header(2)[2], "培训中(共计0小时0分钟,0Km0m)");

    screen->performAction(QStringLiteral("backBtnClick"), nullptr);
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), base);
}

}  // namespace
}  // namespace lessons_test
