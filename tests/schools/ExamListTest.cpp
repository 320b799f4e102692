// The exam-place list: its own request, sort values and row on the school list's region and
// paging parts; a row opens the place's plans, the map gets the places.
#include "ExamsFixture.h"

using namespace exams_test;

namespace {

class ExamListTest : public ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        listIdentifier = QStringLiteral("ExamListViewController");
        listCode = QStringLiteral("KRQM3090");
    }
    ui::Button* sortButton(int tag) const { return list->view()->viewWithTag<ui::Button>(tag); }
};

// `count` exam places named "<prefix>-<i>".
QJsonArray places(const QString& prefix, int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject{{"name", QStringLiteral("%1-%2").arg(prefix).arg(i)},
                                   {"examroomid", QStringLiteral("R%1").arg(i)}});
    return records;
}

}  // namespace

TEST_F(ExamListTest, SortValuesAreTheSchoolListsWithTheFirstTwoSwapped)
{
    standin->setHandler("KRQM3090", [](const standin::Request& request) {
        const QJsonObject p = request.params();
        return standin::Reply::answer(
            "1", "", places(QStringLiteral("s%1p%2").arg(p.value("sorttype").toString(), p.value("page").toString()), 10));
    });
    openList();
    ASSERT_EQ(sent().size(), 1);
    const QJsonObject first = lastParams();
    EXPECT_EQ(first.value("sorttype").toString(), "3");
    EXPECT_EQ(first.value("page").toString(), "1");
    EXPECT_EQ(first.value("uid").toString(), "xueyuan01");
    EXPECT_EQ(first.value("schoolcode").toString(), "JX028010");
    EXPECT_EQ(sent().first().code, "KRQM3090");

    struct Button {
        int tag;
        QString title;
    };
    for (const Button& b : {Button{11, "通过率"}, Button{12, "考生数"}, Button{13, "距离"}}) {
        EXPECT_EQ(sortButton(b.tag)->titleForState(ui::ControlState::Normal), b.title);
        EXPECT_EQ(sortButton(b.tag)->isSelected(), b.tag == 13) << b.tag;
    }

    struct Case {
        int tag;
        QString sorttype;
    };
    for (const Case& c : {Case{11, "2"}, Case{12, "1"}, Case{13, "3"}}) {
        SCOPED_TRACE(c.tag);
        dragToEnd();
        ui::test::tap(sortButton(c.tag));
        waitSettled();
        EXPECT_EQ(lastParams().value("sorttype").toString(), c.sorttype);
        EXPECT_EQ(lastParams().value("page").toString(), "1");
        for (int tag : {11, 12, 13})
            EXPECT_EQ(sortButton(tag)->isSelected(), tag == c.tag) << tag;
        EXPECT_EQ(list->dataArr().first().value("name").toString(), QStringLiteral("s%1p1-0").arg(c.sorttype));
    }
    // The selected one sends nothing.
    const qsizetype before = sent().size();
    ui::test::tap(sortButton(13));
    ui::test::processEvents();
    EXPECT_EQ(sent().size(), before);
}

TEST_F(ExamListTest, RowsShowTheirRecordsByTheRules)
{
    struct Case {
        const char* name;
        QJsonObject record;
        QString examinees, passRate, distance;
    };
    const QJsonValue null = QJsonValue::Null;
    const std::vector<Case> cases = {
        {"all given", {{"studentnum", "4862"}, {"passrate", "86.5"}, {"distance", "1500"}}, "(已考人数:4862)",
         "通过率:86.5％", "1500"},
        {"absent", QJsonObject{}, "(已考人数:0)", "通过率:0％", "暂无距离"},
        {"null", {{"studentnum", null}, {"passrate", null}, {"distance", null}}, "(已考人数:)", "通过率:％", ""},
        {"numbers", {{"studentnum", 120}, {"passrate", 91.5}, {"distance", 23456}}, "(已考人数:120)", "通过率:91.5％",
         "23456"},
    };
    QJsonArray records;
    for (const Case& c : cases) {
        QJsonObject record = c.record;
        record["name"] = QString::fromUtf8(c.name);
        record["address"] = "成都市双流区西航港大道二段95号";
        records.append(record);
    }
    answer("KRQM3090", standin::Reply::answer("1", "", records));
    openList();
    ui::test::screenshot(window(), "exam_place_list_row_rules");
    for (int i = 0; i < int(cases.size()); ++i) {
        const Case& c = cases[size_t(i)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowTexts(table(), i),
                  (QStringList{c.name, c.examinees, c.passRate, "地址:成都市双流区西航港大道二段95号", c.distance}));
        // The picture alone: no stars, no button over it.
        ui::TableViewCell* cell = cellAt(table(), i);
        EXPECT_EQ(cell->contentView()->findChildren<ui::ImageView*>().size(), 1);
        EXPECT_TRUE(cell->contentView()->findChildren<ui::Button*>().isEmpty());
        EXPECT_EQ(cell->frame().height, 101);
    }
}

TEST_F(ExamListTest, ARowOpensItsPlansAndTheMapGetsThePlaces)
{
    const QJsonArray records{QJsonObject{{"name", "新都考场"}, {"examroomid", "KC028001"}, {"lat", "30.8"}},
                             QJsonObject{{"name", "龙泉驿考场"}, {"examroomid", "KC028002"}, {"passrate", QJsonValue::Null}}};
    answer("KRQM3090", standin::Reply::answer("1", "", records));
    answer("KRQM3095", standin::Reply::answer("1", "", {}));
    openList();

    ui::test::tap(cellAt(table(), 1));
    animate();
    auto* plans = qobject_cast<ExamPlanViewController*>(nav->topViewController());
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(plans->examDic(), records[1].toObject());
    waitAnswered();
    ui::test::tapTag(plans->view(), 19911022);
    animate();
    EXPECT_EQ(nav->topViewController(), list);

    // The map: page type 1 and the list's own records.
    struct Case {
        QString identifier;
        int pageType;
    };
    for (const Case& c : {Case{"ExamListViewController", 1}, Case{"SchoolSelViewController", 0}}) {
        SCOPED_TRACE(c.identifier.toStdString());
        listIdentifier = c.identifier;
        openList();
        ui::test::tapButton(list->view(), "地图");
        animate();
        auto* map = qobject_cast<MapShowSchoolViewController*>(nav->topViewController());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->pageType(), c.pageType);
        ASSERT_NE(map->dataArr(), nullptr);
        EXPECT_EQ(map->dataArr().get(), &list->dataArr()) << "the list object itself, not a copy";
    }
}

TEST_F(ExamListTest, DemoPlacesAroundChengdu)
{
    standin::DemoExams::install(*standin);
    locate(30.6465, 104.089, "四川省", "成都市", "锦江区");
    openList();
    ASSERT_EQ(list->dataArr().size(), 10);
    // Nearest first, the distance in plain metres.
    EXPECT_EQ(rowTexts(table(), 0).last(), list->dataArr().first().value("distance").toString());
    ASSERT_TRUE(waitForLogos());
    ui::test::screenshot(window(), "exam_place_list");
}
