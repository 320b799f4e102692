// The maps of one school and of a list: pins, region, selection and bubble taps.
#include "SchoolPagesFixture.h"

#include "platform/system/KitCalls.h"

#include <algorithm>

using namespace schools_test;

namespace {

class SchoolMapsTest : public SchoolPagesTest {
protected:
    void SetUp() override
    {
        SchoolPagesTest::SetUp();
        answer("KRQM3031", standin::Reply::answer("1", "", {QStringLiteral("<p>驾校介绍</p>")}));
    }
    static ui::LocationCoordinate2D widened(const char* lat, const char* lon)
    {
        return {double(QString(lat).toFloat()), double(QString(lon).toFloat())};
    }
    static QStringList titles(ui::MapView* map)
    {
        QStringList list;
        for (ui::PointAnnotation* pin : map->annotations())
            list << pin->title();
        return list;
    }
    void back()
    {
        ui::test::tapTag(top()->view(), 19911022);
        ui::test::advance(1000);
    }
};

}  // namespace

TEST_F(SchoolMapsTest, AnEmptyListShowsTheMessageOfItsKind)
{
    for (int pageType : {0, 1, 7}) {
        SCOPED_TRACE(pageType);
        ui::ProgressHUD::clearHistory();
        MapShowSchoolViewController* map = openMap(pageType, {});
        EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Info);
        EXPECT_EQ(ui::ProgressHUD::currentText(), pageType == 0 ? "驾校列表无数据" : "考场列表无数据");
        EXPECT_TRUE(map->kmapView()->annotations().isEmpty());
        back();
        ui::ProgressHUD::dismiss();
    }
    // No list handed over at all reads as an empty one.
    stackOn();
    auto* map = make<MapShowSchoolViewController>("MapShowSchoolViewController");
    pushNow(map);
    EXPECT_EQ(ui::ProgressHUD::currentText(), "驾校列表无数据");
}

TEST_F(SchoolMapsTest, ThreeRecordsThreePinsCentredOnTheFirstTheLastSelected)
{
    const QList<QJsonObject> places = {
        QJsonObject{{"name", "成都市第一考场"}, {"lat", "30.650001"}, {"lon", "104.060002"}},
        QJsonObject{{"name", "成都市龙泉考场"}, {"lat", "30.560000"}, {"lon", "104.270000"}},
        QJsonObject{{"name", "成都市温江考场"}, {"lat", "30.690000"}, {"lon", "103.830000"}},
    };
    for (int pageType : {0, 1}) {
        SCOPED_TRACE(pageType);
        QList<QJsonObject> records = places;
        if (pageType == 0)
            for (QJsonObject& record : records)
                record["schoolname"] = record.take("name").toString().replace("考场", "驾校");
        MapShowSchoolViewController* map = openMap(pageType, records);
        ui::MapView* view = map->kmapView();
        ASSERT_EQ(view->annotations().size(), 3);
        EXPECT_EQ(titles(view), pageType == 0 ? (QStringList{"成都市第一驾校", "成都市龙泉驾校", "成都市温江驾校"})
                                              : (QStringList{"成都市第一考场", "成都市龙泉考场", "成都市温江考场"}));
        EXPECT_EQ(view->annotations()[0]->coordinate(), widened("30.650001", "104.060002"));
        EXPECT_EQ(view->region().center, widened("30.650001", "104.060002"));
        EXPECT_EQ(view->region().span, (ui::CoordinateSpan{0.02, 0.02}));
        EXPECT_EQ(view->selectedAnnotations(), QList<ui::PointAnnotation*>{view->annotations()[2]});
        // The first pin lies at the map's centre once the region has moved there.
        const ui::Point centre = view->pointForCoordinate(view->annotations()[0]->coordinate());
        EXPECT_NEAR(centre.x, view->bounds().width / 2, 0.5);
        EXPECT_NEAR(centre.y, view->bounds().height / 2, 0.5);
        if (pageType == 0)
            ui::test::screenshot(window(), "school_list_map");
        back();
    }
}

TEST_F(SchoolMapsTest, CoordinatesMissingNullOrUnreadableGiveZero)
{
    const struct {
        QJsonValue lat, lon;
        ui::LocationCoordinate2D expected;
    } cases[] = {
        {QJsonValue::Undefined, QJsonValue::Undefined, {0, 0}},
        {QJsonValue::Null, "104.1", {0, double(104.1f)}},
        {"30.5", QJsonValue::Null, {double(30.5f), 0}},
        {"北纬", "", {0, 0}},
        {"nan", "inf", {0, 0}},
        {30.25, 104.5, {30.25, 104.5}},
    };
    QList<QJsonObject> records;
    for (const auto& c : cases) {
        QJsonObject record{{"schoolname", "驾校"}};
        if (!c.lat.isUndefined())
            record["lat"] = c.lat;
        if (!c.lon.isUndefined())
            record["lon"] = c.lon;
        records << record;
    }
    MapShowSchoolViewController* map = openMap(0, records);
    const auto pins = map->kmapView()->annotations();
    ASSERT_EQ(pins.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(pins[qsizetype(i)]->coordinate(), cases[i].expected) << i;
}

TEST_F(SchoolMapsTest, SingleSchoolIsOnePinSelectedWithItsBubble)
{
    auto* single = make<SingleSchoolMapViewController>("SingleSchoolMapViewController");
    single->setSchoolDic(school("成都春熙驾校", "JX028001", "30.635556", "104.094517"));
    stackOn();
    ui::KitCalls::clear();
    pushNow(single);
    ui::MapView* view = single->kmapView();
    EXPECT_EQ(labelText(single, "titleLab"), "成都春熙驾校");
    ASSERT_EQ(view->annotations().size(), 1);
    ui::PointAnnotation* pin = view->annotations()[0];
    EXPECT_EQ(pin->title(), "成都春熙驾校");
    EXPECT_EQ(pin->coordinate(), widened("30.635556", "104.094517"));
    EXPECT_EQ(view->selectedAnnotation(), pin);
    EXPECT_EQ(view->region(), (ui::CoordinateRegion{pin->coordinate(), {0.02, 0.02}}));
    EXPECT_GT(view->bubbleRect().width, 0);
    EXPECT_TRUE(view->isShowing());
    EXPECT_EQ(view->delegate(), single);
    EXPECT_EQ(ui::KitCalls::count("map", "viewWillAppear"), 1);
    ui::test::screenshot(window(), "single_school_map");

    // A bubble tap on the single map opens nothing.
    tapBubble(view);
    EXPECT_EQ(top(), single);
    back();
    EXPECT_EQ(ui::KitCalls::count("map", "viewWillDisappear"), 1);
}

TEST_F(SchoolMapsTest, BubbleOfASchoolOpensItsOwnRecord)
{
    // Two schools of one name: each pin opens its own school.
    const QList<QJsonObject> records = {
        school("成都同名驾校", "JX1", "30.600", "104.000"),
        school("成都同名驾校", "JX2", "30.604", "104.004"),
        school("成都另一驾校", "JX3", "30.608", "104.008"),
    };
    MapShowSchoolViewController* map = openMap(0, records);
    ui::MapView* view = map->kmapView();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        view->selectAnnotation(view->annotations()[i], false);
        tapBubble(view);
        auto* page = qobject_cast<SchoolInfoViewController*>(top());
        ASSERT_NE(page, nullptr);
        waitPage();
        EXPECT_EQ(page->schoolDic(), records[i]);
        // The covered map hears nothing.
        EXPECT_EQ(view->delegate(), nullptr);
        EXPECT_FALSE(view->isShowing());
        back();
        EXPECT_EQ(top(), map);
        EXPECT_EQ(view->delegate(), map);
    }
}

TEST_F(SchoolMapsTest, BubbleOfAnExamPlaceOpensNothing)
{
    MapShowSchoolViewController* map =
        openMap(1, {QJsonObject{{"name", "成都市第一考场"}, {"schoolname", "成都春熙驾校"}, {"lat", "30.6"}, {"lon", "104.0"}}});
    tapBubble(map->kmapView());
    EXPECT_EQ(top(), map);
    EXPECT_TRUE(standin->requestsFor("KRQM3031").isEmpty());
}

TEST_F(SchoolMapsTest, TheMapKeepsTheRecordsItLoadedWith)
{
    auto records = std::make_shared<QList<QJsonObject>>(QList<QJsonObject>{school("成都春熙驾校", "JX028001")});
    stackOn();
    auto* map = make<MapShowSchoolViewController>("MapShowSchoolViewController");
    map->setPageType(0);
    map->setDataArr(records);
    pushNow(map);
    // The opener's list changes under the map (a late page): the map keeps its pins and records.
    (*records)[0] = school("成都东门驾校", "JX028002");
    records->append(school("成都锦华驾校", "JX028003"));
    EXPECT_EQ(titles(map->kmapView()), QStringList{"成都春熙驾校"});
    tapBubble(map->kmapView());
    auto* page = qobject_cast<SchoolInfoViewController*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->schoolDic().value("schoolcode").toString(), "JX028001");
}

// The list map starts on the first school; the person drags the ground until the second one,
// kilometres away, is in view and taps it.
TEST_F(SchoolMapsTest, DraggingTheListMapBringsAFarSchoolIntoView)
{
    const QList<QJsonObject> records = {
        school("成都市第一驾校", "JX1", "30.650001", "104.060002"),
        school("成都市龙泉驾校", "JX2", "30.560000", "104.270000"),
        school("成都市温江驾校", "JX3", "30.690000", "103.830000"),
    };
    MapShowSchoolViewController* map = openMap(0, records);
    ui::MapView* view = map->kmapView();
    ui::test::advance(500);
    ui::PointAnnotation* second = view->annotations()[1];
    const ui::Rect inside{20, 60, view->bounds().width - 40, view->bounds().height - 80};
    auto at = [&] { return view->pointForCoordinate(second->coordinate()); };
    ASSERT_FALSE(inside.contains(at()));
    for (int drags = 0; drags < 40 && !inside.contains(at()); ++drags) {
        // Towards the middle of the map, at most 200 points at a time.
        const float dx = std::clamp(view->bounds().width / 2 - at().x, -200.0f, 200.0f);
        const float dy = std::clamp(view->bounds().height / 2 - at().y, -200.0f, 200.0f);
        ui::test::dragTap(view, dx, dy);
    }
    ASSERT_TRUE(inside.contains(at()));
    EXPECT_NEAR(view->region().span.longitudeDelta, 0.02, 1e-12) << "a drag does not zoom";
    const ui::Rect pin = view->pinRect(second);
    tapMap(view, {pin.midX(), pin.midY()});
    EXPECT_EQ(view->selectedAnnotation(), second);
    ui::test::advance(500);
    ui::test::screenshot(window(), "school_list_map_pan_to_second_pin");
    // Its bubble opens its school.
    tapBubble(view);
    auto* page = qobject_cast<SchoolInfoViewController*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->schoolDic(), records[1]);
}

TEST_F(SchoolMapsTest, AVeryLongListShowsAsManyPinsAsTheMapHolds)
{
    const qsizetype bound = 2000;  // pins a map holds at most
    QList<QJsonObject> records;
    for (qsizetype i = 0; i < bound + 300; ++i)
        records << school(QString("驾校%1").arg(i), QString("JX%1").arg(i), "30.6", QString::number(104.0 + double(i) * 1e-4));
    MapShowSchoolViewController* map = openMap(0, records);
    ui::MapView* view = map->kmapView();
    ASSERT_EQ(view->annotations().size(), bound);
    // The last pin the map took is the one selected.
    EXPECT_EQ(view->selectedAnnotation(), view->annotations().last());
    EXPECT_EQ(view->selectedAnnotation()->title(), QString("驾校%1").arg(bound - 1));
}
