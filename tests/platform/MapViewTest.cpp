// The map view: pins and region projected onto the screen, one selection with its bubble,
// bubble taps reaching the delegate, drawing only between the screen's appear and
// disappear notices.
#include "platform/navigation/Window.h"
#include "platform/system/KitCalls.h"
#include "platform/views/MapView.h"
#include "support/Harness.h"

#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>

using namespace ui;
using namespace ui::test;

namespace {

class BubbleLog : public QObject, public MapViewDelegate {
public:
    void annotationViewForBubble(MapView* map, PointAnnotation* pin) override { taps.push_back({map, pin}); }
    std::vector<std::pair<MapView*, PointAnnotation*>> taps;
};

std::shared_ptr<PointAnnotation> pin(double lat, double lon, const QString& title)
{
    return std::make_shared<PointAnnotation>(LocationCoordinate2D{lat, lon}, title);
}

class MapViewTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        KitCalls::clear();
        root_ = new View(Rect{0, 0, 320, 568});
        window()->addSubview(root_);
        map_ = new MapView(Rect{0, 60, 320, 400});
        root_->addSubview(map_);
        processEvents();
    }

    // A still tap at a point of the map, delivered through the window.
    void tapMap(Point p)
    {
        const QPoint at = map_->mapTo(window(), QPoint(int(std::lround(p.x)), int(std::lround(p.y))));
        tapAt(window(), Point{float(at.x()), float(at.y())});
    }

    QImage render()
    {
        QImage image(map_->size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        map_->render(&image);
        return image;
    }

    View* root_ = nullptr;
    MapView* map_ = nullptr;
};

const CoordinateRegion kChengdu{{30.0, 104.0}, {0.02, 0.02}};

}  // namespace

// The region's centre lies at the view's centre and its whole span is visible: a 0.02 x
// 0.02 region in a 320 x 400 view spans the width, so 0.01 degrees of longitude is 160
// points and 0.01 degrees of latitude at 30 degrees north is 160 / cos 30 = 184.75 points.
TEST_F(MapViewTest, PinsAndRegionGivePointsOnScreen)
{
    struct Case {
        const char* what;
        CoordinateRegion region;
        LocationCoordinate2D coordinate;
        Point expected;
    };
    const Case cases[] = {
        {"centre", kChengdu, {30.0, 104.0}, {160, 200}},
        {"east edge", kChengdu, {30.0, 104.01}, {320, 200}},
        {"west edge", kChengdu, {30.0, 103.99}, {0, 200}},
        {"north", kChengdu, {30.01, 104.0}, {160, 200 - 184.75f}},
        {"south", kChengdu, {29.99, 104.0}, {160, 200 + 184.75f}},
        {"outside, north-east", kChengdu, {30.02, 104.02}, {480, 200 - 369.5f}},
        // A tall region fits its latitude: 0.01 degrees is 200 points.
        {"tall region, north edge", {{30.0, 104.0}, {0.02, 0.002}}, {30.01, 104.0}, {160, 0}},
        // ... and a degree of longitude is cos 30 of a degree of latitude there.
        {"tall region, east", {{30.0, 104.0}, {0.02, 0.002}}, {30.0, 104.01}, {160 + 200 * 0.8660254f, 200}},
        {"equator, 10 degrees", {{0, 0}, {10, 10}}, {0, 5}, {320, 200}},
        {"southern hemisphere", {{-33.87, 151.21}, {0.02, 0.02}}, {-33.87, 151.22}, {320, 200}},
    };
    for (const Case& c : cases) {
        map_->setRegion(c.region, false);
        auto p = pin(c.coordinate.latitude, c.coordinate.longitude, QStringLiteral("x"));
        map_->addAnnotation(p);
        const Point at = map_->pointForCoordinate(p->coordinate());
        EXPECT_NEAR(at.x, c.expected.x, 0.5) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 0.5) << c.what;
        EXPECT_EQ(map_->region(), c.region) << c.what;
        // The pin stands on its point: the tip at the bottom centre of its area.
        const Rect r = map_->pinRect(p.get());
        EXPECT_NEAR(r.midX(), at.x, 0.01) << c.what;
        EXPECT_NEAR(r.maxY(), at.y, 0.01) << c.what;
    }
    EXPECT_EQ(map_->annotations().size(), qsizetype(std::size(cases)));
}

TEST_F(MapViewTest, AnimatedRegionMovesOnTheSchedulersClock)
{
    map_->setRegion(kChengdu, false);
    const CoordinateRegion next{{30.05, 104.05}, {0.04, 0.04}};
    map_->setRegion(next, true);
    // The destination is the region at once; the drawing gets there over the animation.
    EXPECT_EQ(map_->region(), next);
    Point at = map_->pointForCoordinate(next.center);
    EXPECT_GT(std::abs(at.x - 160) + std::abs(at.y - 200), 100);
    advance(qint64(MapView::kRegionAnimationSeconds * 1000 / 2));
    at = map_->pointForCoordinate(next.center);
    EXPECT_GT(std::abs(at.x - 160) + std::abs(at.y - 200), 1) << "half way";
    advance(qint64(MapView::kRegionAnimationSeconds * 1000 / 2) + 20);
    at = map_->pointForCoordinate(next.center);
    EXPECT_NEAR(at.x, 160, 0.01);
    EXPECT_NEAR(at.y, 200, 0.01);
    // 0.02 degrees east is 160 points at the new span.
    EXPECT_NEAR(map_->pointForCoordinate({30.05, 104.07}).x, 320, 0.5);
}

TEST_F(MapViewTest, OnePinIsSelectedAtATimeWithItsBubbleAboveIt)
{
    map_->setRegion(kChengdu, false);
    auto a = pin(30.0, 104.0, QStringLiteral("成都市第一驾校"));
    auto b = pin(30.005, 103.995, QStringLiteral("B"));
    auto stranger = pin(30.0, 104.0, QStringLiteral("not on the map"));
    map_->addAnnotation(a);
    map_->addAnnotation(b);
    map_->addAnnotation(a);  // the same pin twice is one pin
    EXPECT_EQ(map_->annotations(), (QList<PointAnnotation*>{a.get(), b.get()}));
    EXPECT_TRUE(map_->selectedAnnotations().isEmpty());
    EXPECT_EQ(map_->bubbleRect(), Rect{});

    map_->selectAnnotation(a.get(), true);
    EXPECT_EQ(map_->selectedAnnotations(), QList<PointAnnotation*>{a.get()});
    map_->selectAnnotation(b.get(), false);
    EXPECT_EQ(map_->selectedAnnotations(), QList<PointAnnotation*>{b.get()});
    map_->selectAnnotation(stranger.get(), true);
    EXPECT_EQ(map_->selectedAnnotation(), b.get());

    // The bubble sits above the pin's head, its middle over the pin.
    const Rect bubble = map_->bubbleRect();
    const Rect head = map_->pinRect(b.get());
    EXPECT_GT(bubble.width, 0);
    EXPECT_LE(bubble.maxY(), head.minY());
    EXPECT_NEAR(bubble.midX(), head.midX(), 0.5);

    // A long title is cut to the view's width; the bubble stays inside the view.
    a->setTitle(QString(80, QChar(0x9A7E)));
    map_->selectAnnotation(a.get(), false);
    const Rect wide = map_->bubbleRect();
    EXPECT_GE(wide.minX(), 0);
    EXPECT_LE(wide.maxX(), 320);

    map_->deselectAnnotation(b.get(), false);  // not the selected one
    EXPECT_EQ(map_->selectedAnnotation(), a.get());
    map_->deselectAnnotation(a.get(), true);
    EXPECT_EQ(map_->selectedAnnotation(), nullptr);
    EXPECT_EQ(map_->bubbleRect(), Rect{});
}

// Taps on the showing map: the bubble tells the delegate which pin it belongs to, only while
// a delegate is set; a pin tap selects that pin; the ground deselects.
TEST_F(MapViewTest, BubbleTapGivesTheTappedPinOnlyWhileADelegateIsSet)
{
    map_->setRegion(kChengdu, false);
    auto a = pin(30.0, 104.0, QStringLiteral("A"));
    auto b = pin(29.995, 104.005, QStringLiteral("B"));
    map_->addAnnotation(a);
    map_->addAnnotation(b);
    map_->viewWillAppear();
    BubbleLog log;
    map_->setDelegate(&log);
    EXPECT_EQ(map_->delegate(), &log);
    map_->selectAnnotation(a.get(), true);
    advance(250);

    const auto centreOf = [](const Rect& r) { return Point{r.midX(), r.midY()}; };
    tapMap(centreOf(map_->bubbleRect()));
    ASSERT_EQ(log.taps.size(), 1u);
    EXPECT_EQ(log.taps[0].first, map_);
    EXPECT_EQ(log.taps[0].second, a.get());

    // A tap on the other pin selects it; its bubble then gives that pin.
    tapMap(centreOf(map_->pinRect(b.get())));
    EXPECT_EQ(map_->selectedAnnotation(), b.get());
    EXPECT_EQ(log.taps.size(), 1u);
    tapMap(centreOf(map_->bubbleRect()));
    ASSERT_EQ(log.taps.size(), 2u);
    EXPECT_EQ(log.taps[1].second, b.get());

    // Just outside the bubble: no callback, and the ground deselects.
    const Rect bubble = map_->bubbleRect();
    tapMap({bubble.midX(), bubble.minY() - 3});
    EXPECT_EQ(log.taps.size(), 2u);
    EXPECT_EQ(map_->selectedAnnotation(), nullptr);

    // Cleared delegate: the bubble takes the tap, nobody hears it.
    map_->selectAnnotation(a.get(), false);
    map_->setDelegate(nullptr);
    EXPECT_EQ(map_->delegate(), nullptr);
    tapMap(centreOf(map_->bubbleRect()));
    EXPECT_EQ(log.taps.size(), 2u);
    EXPECT_EQ(map_->selectedAnnotation(), a.get());

    // A delegate that went away is not called.
    {
        BubbleLog gone;
        map_->setDelegate(&gone);
    }
    tapMap(centreOf(map_->bubbleRect()));
    EXPECT_EQ(map_->delegate(), nullptr);

    // After the screen's will-disappear the map takes no taps.
    map_->setDelegate(&log);
    map_->viewWillDisappear();
    tapMap(centreOf(map_->bubbleRect()));
    EXPECT_EQ(log.taps.size(), 2u);
}

TEST_F(MapViewTest, DrawsOnlyBetweenWillAppearAndWillDisappearWhichAreRecorded)
{
    map_->setRegion(kChengdu, false);
    auto a = pin(30.0, 104.0, QStringLiteral("成都市第一驾校"));
    map_->addAnnotation(a);
    map_->addAnnotation(pin(30.006, 103.996, QStringLiteral("二")));
    map_->addAnnotation(pin(29.994, 104.004, QStringLiteral("三")));
    map_->selectAnnotation(a.get(), false);
    const Rect head = map_->pinRect(a.get());
    const QPoint headPixel(int(head.midX()), int(head.minY() + 8));
    const auto isPinRed = [](QColor c) { return c.red() > 180 && c.green() < 120 && c.blue() < 120; };

    const QImage before = render();
    EXPECT_FALSE(isPinRed(before.pixelColor(headPixel)));
    EXPECT_EQ(before.pixelColor(5, 5), before.pixelColor(headPixel)) << "one plain colour";

    map_->viewWillAppear();
    const QImage shown = render();
    EXPECT_TRUE(isPinRed(shown.pixelColor(headPixel)));
    const Rect bubble = map_->bubbleRect();
    EXPECT_EQ(shown.pixelColor(int(bubble.minX() + 4), int(bubble.midY())), QColor(Qt::white)) << "the bubble";
    screenshot(window(), QStringLiteral("platform_mapview"));

    map_->viewWillDisappear();
    EXPECT_FALSE(isPinRed(render().pixelColor(headPixel)));
    EXPECT_EQ(KitCalls::names(), (QStringList{"map.viewWillAppear", "map.viewWillDisappear"}));
}

namespace {

class MapGestureTest : public MapViewTest {
protected:
    // The widget under a point of the map, and the point in its own coordinates.
    std::pair<QWidget*, QPoint> under(Point p)
    {
        const QPoint at = map_->mapTo(window(), QPoint(int(std::lround(p.x)), int(std::lround(p.y))));
        QWidget* target = window()->childAt(at);
        return {target, target ? target->mapFrom(window(), at) : at};
    }
    void wheelAt(Point p, int delta)
    {
        const auto [target, local] = under(p);
        ASSERT_NE(target, nullptr);
        QWheelEvent event(local, target->mapToGlobal(QPointF(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        processEvents();
    }
    void doubleTapAt(Point p)
    {
        const auto [target, local] = under(p);
        ASSERT_NE(target, nullptr);
        QTest::mouseDClick(target, Qt::LeftButton, {}, local);
        processEvents();
    }
    static void expectNear(Point a, Point b, float within, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, within) << what;
        EXPECT_NEAR(a.y, b.y, within) << what;
    }
};

}  // namespace

// A drag moves the ground under the finger: pins and the bubble go with it, the selection
// stays, and region() tells where the map is now. setRegion takes over again.
TEST_F(MapGestureTest, DragPansTheGroundWithThePinsAndTheBubble)
{
    map_->setRegion(kChengdu, false);
    auto a = pin(30.0, 104.0, QStringLiteral("A"));
    auto far = pin(30.0, 104.025, QStringLiteral("far east"));
    map_->addAnnotation(a);
    map_->addAnnotation(far);
    map_->selectAnnotation(a.get(), false);
    map_->viewWillAppear();
    ASSERT_GT(map_->pointForCoordinate(far->coordinate()).x, 320) << "out of view";

    const Point before = map_->pointForCoordinate(a->coordinate());
    const Rect bubble = map_->bubbleRect();
    dragTap(map_, -150, 30);
    expectNear(map_->pointForCoordinate(a->coordinate()), {before.x - 150, before.y + 30}, 0.01f, "pin");
    EXPECT_NEAR(map_->bubbleRect().y, bubble.y + 30, 0.01);
    EXPECT_EQ(map_->selectedAnnotation(), a.get()) << "a drag is no tap";
    EXPECT_NEAR(map_->region().center.longitude, 104.0 + 0.009375, 1e-6);
    EXPECT_NEAR(map_->region().span.longitudeDelta, 0.02, 1e-9);

    // Again: the far pin comes into view, and a tap on it selects it.
    dragTap(map_, -150, 0);
    const Point farAt = map_->pointForCoordinate(far->coordinate());
    EXPECT_GT(farAt.x, 0);
    EXPECT_LT(farAt.x, 320);
    tapMap({farAt.x, farAt.y - 20});
    EXPECT_EQ(map_->selectedAnnotation(), far.get());

    // A finger that moves within the slop still taps; the ground does not move.
    const Point still = map_->pointForCoordinate(a->coordinate());
    dragTap(map_, 3, 0);
    expectNear(map_->pointForCoordinate(a->coordinate()), still, 0.01f, "slop");

    map_->setRegion(kChengdu, false);
    expectNear(map_->pointForCoordinate(kChengdu.center), {160, 200}, 0.01f, "region again");
    EXPECT_EQ(map_->region(), kChengdu);

    // Hidden, the map does not move.
    map_->viewWillDisappear();
    dragTap(map_, -200, 0);
    EXPECT_EQ(map_->region(), kChengdu);
}

TEST_F(MapGestureTest, WheelAndDoubleTapZoomAboutTheirPointWithinBounds)
{
    map_->setRegion(kChengdu, false);
    auto a = pin(30.0, 104.0, QStringLiteral("A"));
    map_->addAnnotation(a);
    map_->selectAnnotation(a.get(), false);
    map_->viewWillAppear();
    const LocationCoordinate2D spot{30.004, 104.005};
    const Point spotAt = map_->pointForCoordinate(spot);

    struct Step {
        const char* what;
        std::function<void()> act;
        double factor;  // of the visible degrees
    };
    const Step steps[] = {
        {"wheel in, two notches", [&] { wheelAt(spotAt, 240); }, 0.5},
        {"wheel out, one notch", [&] { wheelAt(spotAt, -120); }, std::sqrt(2.0)},
        {"double tap", [&] { doubleTapAt(spotAt); }, 0.5},
    };
    for (const Step& step : steps) {
        const double before = map_->visibleLongitudeDegrees();
        step.act();
        EXPECT_NEAR(map_->visibleLongitudeDegrees() / before, step.factor, 1e-6) << step.what;
        expectNear(map_->pointForCoordinate(spot), spotAt, 1.5f, step.what);
        EXPECT_NEAR(map_->region().span.longitudeDelta, map_->visibleLongitudeDegrees(), 1e-9) << step.what;
    }
    EXPECT_EQ(map_->selectedAnnotation(), a.get()) << "zooming selects nothing and deselects nothing";

    // The bounds: about a hundred metres (0.001 degrees of longitude) and the whole world
    // (360). At a bound, zooming on about a point away from the centre moves nothing.
    for (int i = 0; i < 40; ++i)
        wheelAt({160, 200}, 1200);
    EXPECT_NEAR(map_->visibleLongitudeDegrees(), 0.001, 1e-9);
    const LocationCoordinate2D closest = map_->region().center;
    wheelAt({40, 60}, 1200);
    doubleTapAt({280, 350});
    EXPECT_NEAR(map_->visibleLongitudeDegrees(), 0.001, 1e-9);
    EXPECT_NEAR(map_->region().center.latitude, closest.latitude, 1e-9);
    EXPECT_NEAR(map_->region().center.longitude, closest.longitude, 1e-9);
    for (int i = 0; i < 80; ++i)
        wheelAt({160, 200}, -1200);
    EXPECT_NEAR(map_->visibleLongitudeDegrees(), 360, 1e-6);
    const LocationCoordinate2D widest = map_->region().center;
    wheelAt({40, 60}, -1200);
    EXPECT_NEAR(map_->visibleLongitudeDegrees(), 360, 1e-6);
    EXPECT_NEAR(map_->region().center.latitude, widest.latitude, 1e-9);
    EXPECT_NEAR(map_->region().center.longitude, widest.longitude, 1e-9);
    // Zoomed all the way out, the centre still lies within the Mercator square.
    dragTap(map_, 0, 10000);
    EXPECT_LE(map_->region().center.latitude, 85.06);
}

TEST_F(MapGestureTest, TheScaleBarFollowsTheZoom)
{
    struct Case {
        const char* what;
        CoordinateRegion region;
        QString text;
        float length;
    };
    // 0.02 degrees over 320 points at 30 degrees north is 6.03 metres a point.
    const Case cases[] = {
        {"a city block", kChengdu, "500米", 82.9f},
        {"ten degrees at the equator", {{0, 0}, {10, 10}}, "200公里", 57.5f},
        {"a street", {{30.0, 104.0}, {0.001, 0.001}}, "20米", 66.3f},
    };
    map_->viewWillAppear();
    for (const Case& c : cases) {
        map_->setRegion(c.region, false);
        const MapView::ScaleBar bar = map_->scaleBar();
        EXPECT_EQ(bar.text, c.text) << c.what;
        EXPECT_NEAR(bar.length, c.length, 0.5) << c.what;
        EXPECT_LE(bar.length, 100) << c.what;
    }
    // Drawn at the foot on the left, in dark ink.
    map_->setRegion(kChengdu, false);
    const QImage image = render();
    const QColor ink = image.pixelColor(40, 400 - 10);
    EXPECT_LT(ink.lightness(), 100);
    EXPECT_GT(image.pixelColor(40, 400 - 40).lightness(), 200);
}

TEST_F(MapViewTest, HoldsAtMostItsBoundOfPins)
{
    const qsizetype bound = 2000;  // pins a map holds at most
    std::vector<std::shared_ptr<PointAnnotation>> pins;
    for (qsizetype i = 0; i < bound + 5; ++i)
        pins.push_back(pin(30.0, 104.0 + double(i) * 1e-5, QString::number(i)));
    for (qsizetype i = 0; i < bound; ++i)
        ASSERT_TRUE(map_->addAnnotation(pins[size_t(i)])) << i;
    EXPECT_FALSE(map_->addAnnotation(pins.back()));
    EXPECT_FALSE(map_->addAnnotation(pins.front())) << "held already";
    EXPECT_FALSE(map_->addAnnotation(nullptr));
    EXPECT_EQ(map_->annotations().size(), bound);
    // A pin past the bound is not the map's, so it cannot be selected.
    map_->selectAnnotation(pins.back().get(), false);
    EXPECT_EQ(map_->selectedAnnotation(), nullptr);
    map_->selectAnnotation(pins[size_t(bound - 1)].get(), false);
    EXPECT_EQ(map_->selectedAnnotation(), pins[size_t(bound - 1)].get());
}
