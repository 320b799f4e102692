#pragma once
#include "platform/system/Scheduler.h"
#include "platform/system/WeakRef.h"
#include "platform/views/PointAnnotation.h"
#include "platform/views/View.h"

#include <QList>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// Degrees of latitude and longitude a map shows.
struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const CoordinateSpan&) const = default;
};

// What a map shows: a centre and a span around it.
struct CoordinateRegion {
    LocationCoordinate2D center;
    CoordinateSpan span;
    bool operator==(const CoordinateRegion&) const = default;
};

class MapView;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The selected pin's bubble was tapped.
    virtual void annotationViewForBubble(MapView*, PointAnnotation*) {}
};

// A map without tiles: a light ground with a grid of meridians and parallels scaled to the
// region, a scale bar, the pins at their projected points (Mercator) and the selected pin's
// bubble with its title.
//
// The region is fitted into the view keeping its proportions: the whole span is visible
// and its centre lies at the view's centre. At most one pin is selected; tapping a pin
// selects it, tapping the selected pin's bubble tells the delegate (only while one is set),
// tapping elsewhere deselects. The person moves the map: a drag pans it, the wheel zooms
// about the pointer and a double tap zooms in twice about the tapped point, between a view
// kMaxVisibleDegrees and kMinVisibleDegrees of longitude wide, the centre kept within the
// Mercator square; pins and the bubble move with the ground, and region() then tells what is
// shown. setRegion takes over again. A map holds at most kMaxAnnotations pins; adding and
// selecting take the same time however many it holds. The screen passes its will-appear and
// will-disappear notices in; the map draws and takes touches only between them. Both notices
// are recorded (KitCalls "map": "viewWillAppear", "viewWillDisappear"). The delegate is not
// owned.
class MapView : public View {
    Q_OBJECT
public:
    static constexpr double kRegionAnimationSeconds = 0.3;
    static constexpr double kSelectionAnimationSeconds = 0.2;
    // Pins a map holds at most: more than a screen can tell apart, and few enough to draw and
    // hit-test at every frame.
    static constexpr qsizetype kMaxAnnotations = 2000;
    // The zoom bounds, as degrees of longitude across the view: the whole world, and about
    // a hundred metres.
    static constexpr double kMaxVisibleDegrees = 360;
    static constexpr double kMinVisibleDegrees = 0.001;
    // A double tap zooms in by this much; a wheel notch (120 units) by its square root.
    static constexpr double kZoomStep = 2;

    explicit MapView(QWidget* parent = nullptr);
    explicit MapView(const Rect& frame, QWidget* parent = nullptr);
    ~MapView() override;

    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }
    MapViewDelegate* delegate() const { return delegate_; }

    // Pins, in the order added (later ones lie on top). False (nothing changes) for a pin
    // the map holds already, a null one, or one past kMaxAnnotations.
    bool addAnnotation(std::shared_ptr<PointAnnotation> annotation);
    QList<PointAnnotation*> annotations() const;

    // Selects one of the map's pins (an earlier selection ends); animated, its bubble pops
    // up over kSelectionAnimationSeconds. A pin the map does not hold changes nothing.
    void selectAnnotation(PointAnnotation* annotation, bool animated);
    void deselectAnnotation(PointAnnotation* annotation, bool animated);
    // The selected pin, or nullptr; as a list of at most one.
    PointAnnotation* selectedAnnotation() const { return selected_; }
    QList<PointAnnotation*> selectedAnnotations() const;

    // The region asked for last. Animated, the map moves there over kRegionAnimationSeconds
    // on the scheduler's clock; region() is the destination at once. After the person moved
    // the map, region() is what it shows.
    void setRegion(const CoordinateRegion& region, bool animated);
    CoordinateRegion region() const { return target_; }

    // Where a coordinate lies in the view now (during an animation: where it is drawn).
    Point pointForCoordinate(const LocationCoordinate2D& coordinate) const;
    // The selected pin's bubble in the view's coordinates; an empty rectangle when no pin is
    // selected. Taps inside it reach the delegate.
    Rect bubbleRect() const;
    // A pin's area (its tip at the coordinate's point).
    Rect pinRect(const PointAnnotation* annotation) const;
    // Degrees of longitude across the view now.
    double visibleLongitudeDegrees() const;
    // The scale bar: its length in points and its text ("200米", "2公里").
    struct ScaleBar {
        float length = 0;
        QString text;
    };
    ScaleBar scaleBar() const;

    // The screen's appear and disappear notices.
    void viewWillAppear();
    void viewWillDisappear();
    bool isShowing() const { return showing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Projection {
        double centerX = 0, centerY = 0;  // radians of longitude, Mercator units
        double scale = 1;                  // points per unit
    };
    // What is drawn now: the person's camera, or the region (on its way there while animated).
    Projection projection() const;
    // The region fitted into the view.
    Projection fitted(const CoordinateRegion& region) const;
    Point project(const Projection& p, const LocationCoordinate2D& c) const;
    Rect bubbleRectFor(const Projection& p) const;
    void drawGrid(QPainter& painter, const Projection& p);
    void drawScaleBar(QPainter& painter);
    void drawBubble(QPainter& painter, const Projection& p);
    void tick();
    void startTicking();
    void tapped(const Point& at);
    // The person moves the map: the camera takes over from the region.
    void moveCamera(const Projection& camera);
    void panBy(double dx, double dy);
    void zoomAbout(const Point& at, double factor);

    WeakRef<MapViewDelegate> delegate_;
    std::vector<std::shared_ptr<PointAnnotation>> annotations_;
    QSet<const PointAnnotation*> held_;
    PointAnnotation* selected_ = nullptr;
    CoordinateRegion target_;
    Projection from_;                   // what was drawn when a region animation started
    std::optional<Projection> camera_;  // where the person moved the map, until setRegion
    qint64 regionStart_ = -1;           // scheduler time of the running region animation, or -1
    double regionProgress_ = 1;
    qint64 bubbleStart_ = -1;  // scheduler time of the running bubble animation, or -1
    double bubbleProgress_ = 1;
    Scheduler::Id ticker_ = 0;
    bool showing_ = false;
    QPoint pressPos_;
    QPoint lastPos_;
    bool pressed_ = false;
    bool panning_ = false;
    // The release that ends a double tap is no tap of its own.
    bool doubleTapped_ = false;
};

}  // namespace ui
