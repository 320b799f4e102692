#pragma once
#include "platform/system/Scheduler.h"
#include "platform/system/WeakRef.h"
#include "platform/views/PointAnnotation.h"
#include "platform/views/View.h"

#include <QList>
#include <memory>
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
// region, the pins at their projected points (Mercator) and the selected pin's bubble with
// its title.
//
// The region is fitted into the view keeping its proportions: the whole span is visible
// and its centre lies at the view's centre. At most one pin is selected; tapping a pin
// selects it, tapping the selected pin's bubble tells the delegate (only while one is set),
// tapping elsewhere deselects. The screen passes its will-appear and will-disappear notices
// in; the map draws and takes taps only between them. Both notices are recorded (KitCalls
// "map": "viewWillAppear", "viewWillDisappear"). The delegate is not owned.
class MapView : public View {
    Q_OBJECT
public:
    static constexpr double kRegionAnimationSeconds = 0.3;
    static constexpr double kSelectionAnimationSeconds = 0.2;

    explicit MapView(QWidget* parent = nullptr);
    explicit MapView(const Rect& frame, QWidget* parent = nullptr);
    ~MapView() override;

    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }
    MapViewDelegate* delegate() const { return delegate_; }

    // Pins, in the order added (later ones lie on top).
    void addAnnotation(std::shared_ptr<PointAnnotation> annotation);
    QList<PointAnnotation*> annotations() const;

    // Selects one of the map's pins (an earlier selection ends); animated, its bubble pops
    // up over kSelectionAnimationSeconds. A pin the map does not hold changes nothing.
    void selectAnnotation(PointAnnotation* annotation, bool animated);
    void deselectAnnotation(PointAnnotation* annotation, bool animated);
    // The selected pin, or nullptr; as a list of at most one.
    PointAnnotation* selectedAnnotation() const { return selected_; }
    QList<PointAnnotation*> selectedAnnotations() const;

    // The region asked for last. Animated, the map moves there over kRegionAnimationSeconds
    // on the scheduler's clock; region() is the destination at once.
    void setRegion(const CoordinateRegion& region, bool animated);
    CoordinateRegion region() const { return target_; }

    // Where a coordinate lies in the view now (during an animation: where it is drawn).
    Point pointForCoordinate(const LocationCoordinate2D& coordinate) const;
    // The selected pin's bubble in the view's coordinates; an empty rectangle when no pin is
    // selected. Taps inside it reach the delegate.
    Rect bubbleRect() const;
    // A pin's area (its tip at the coordinate's point).
    Rect pinRect(const PointAnnotation* annotation) const;

    // The screen's appear and disappear notices.
    void viewWillAppear();
    void viewWillDisappear();
    bool isShowing() const { return showing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Projection {
        double centerX = 0, centerY = 0;  // radians of longitude, Mercator units
        double scale = 1;                  // points per unit
    };
    Projection projection() const;
    Point project(const Projection& p, const LocationCoordinate2D& c) const;
    Rect bubbleRectFor(const Projection& p) const;
    void drawGrid(QPainter& painter, const Projection& p);
    void drawBubble(QPainter& painter, const Projection& p);
    void tick();
    void startTicking();

    WeakRef<MapViewDelegate> delegate_;
    std::vector<std::shared_ptr<PointAnnotation>> annotations_;
    PointAnnotation* selected_ = nullptr;
    CoordinateRegion target_;
    CoordinateRegion from_;    // where a region animation started
    CoordinateRegion shown_;   // what is drawn now
    qint64 regionStart_ = -1;  // scheduler time of the running region animation, or -1
    qint64 bubbleStart_ = -1;  // scheduler time of the running bubble animation, or -1
    double bubbleProgress_ = 1;
    Scheduler::Id ticker_ = 0;
    bool showing_ = false;
    QPoint pressPos_;
    bool pressed_ = false;
};

}  // namespace ui
