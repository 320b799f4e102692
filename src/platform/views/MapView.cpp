#include "platform/views/MapView.h"

#include "platform/system/KitCalls.h"
#include "platform/views/Font.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxLatitude = 85.05112878;  // where the Mercator square ends
constexpr double kFallbackSpan = 0.01;         // degrees, for a region without a span
constexpr int kFrameMs = 16;

// The pin: a round head on a needle whose tip marks the coordinate.
constexpr float kPinWidth = 16;
constexpr float kPinHeight = 30;
// The bubble above the selected pin.
constexpr float kBubbleHeight = 36;
constexpr float kBubblePointer = 8;
constexpr float kBubbleMargin = 8;
constexpr float kBubbleFontSize = 14;
// A finger that moves further than this between down and up is not a tap.
constexpr int kTapSlop = 4;

const QColor kGround(0xF3, 0xF0, 0xE8);
const QColor kGrid(0xDC, 0xD6, 0xC8);
const QColor kBlank(0xE9, 0xE9, 0xE9);

double radians(double degrees)
{
    return degrees * kPi / 180;
}

double degrees(double radians)
{
    return radians * 180 / kPi;
}

double mercatorY(double latitude)
{
    const double phi = radians(std::clamp(latitude, -kMaxLatitude, kMaxLatitude));
    return std::log(std::tan(kPi / 4 + phi / 2));
}

double latitudeOf(double y)
{
    return degrees(std::atan(std::sinh(y)));
}

// A grid step of 1, 2 or 5 times a power of ten, about a fifth of the visible degrees.
double gridStep(double visibleDegrees)
{
    const double rough = std::max(visibleDegrees / 5, 1e-6);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

double eased(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double between(double a, double b, double t)
{
    return a + (b - a) * t;
}

// Spans change by ratio, so a zoom looks even.
double spanBetween(double a, double b, double t)
{
    if (a > 0 && b > 0)
        return std::exp(between(std::log(a), std::log(b), t));
    return between(a, b, t);
}

const QPixmap& pinPixmap()
{
    static const QPixmap pixmap = [] {
        QPixmap pm{int(kPinWidth), int(kPinHeight)};
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
        p.drawLine(QPointF(kPinWidth / 2, 14), QPointF(kPinWidth / 2, kPinHeight - 0.5));
        p.setPen(QPen(QColor(0x9E, 0x1B, 0x1B), 1));
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        p.drawEllipse(QPointF(kPinWidth / 2, 8), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(kPinWidth / 2 - 2.5, 5.5), 2, 2);
        return pm;
    }();
    return pixmap;
}
}  // namespace

MapView::MapView(QWidget* parent) : View(parent)
{
    // Before a region is set the map shows most of the world.
    target_ = {{0, 0}, {140, 360}};
    from_ = shown_ = target_;
    setClipsToBounds(true);
}

MapView::MapView(const Rect& frame, QWidget* parent) : MapView(parent)
{
    setFrame(frame);
}

MapView::~MapView()
{
    if (ticker_)
        Scheduler::instance().cancel(ticker_);
}

void MapView::addAnnotation(std::shared_ptr<PointAnnotation> annotation)
{
    if (!annotation)
        return;
    for (const auto& a : annotations_)
        if (a == annotation)
            return;
    annotations_.push_back(std::move(annotation));
    update();
}

QList<PointAnnotation*> MapView::annotations() const
{
    QList<PointAnnotation*> list;
    for (const auto& a : annotations_)
        list.append(a.get());
    return list;
}

void MapView::selectAnnotation(PointAnnotation* annotation, bool animated)
{
    const bool held = std::any_of(annotations_.begin(), annotations_.end(),
                                  [annotation](const auto& a) { return a.get() == annotation; });
    if (!annotation || !held)
        return;
    selected_ = annotation;
    if (animated) {
        bubbleStart_ = Scheduler::instance().now();
        bubbleProgress_ = 0;
        startTicking();
    } else {
        bubbleStart_ = -1;
        bubbleProgress_ = 1;
    }
    update();
}

void MapView::deselectAnnotation(PointAnnotation* annotation, bool)
{
    if (!annotation || annotation != selected_)
        return;
    selected_ = nullptr;
    bubbleStart_ = -1;
    bubbleProgress_ = 1;
    update();
}

QList<PointAnnotation*> MapView::selectedAnnotations() const
{
    return selected_ ? QList<PointAnnotation*>{selected_} : QList<PointAnnotation*>{};
}

void MapView::setRegion(const CoordinateRegion& region, bool animated)
{
    target_ = region;
    if (animated) {
        from_ = shown_;
        regionStart_ = Scheduler::instance().now();
        startTicking();
    } else {
        shown_ = from_ = region;
        regionStart_ = -1;
    }
    update();
}

void MapView::startTicking()
{
    if (ticker_ && Scheduler::instance().isScheduled(ticker_))
        return;
    ticker_ = Scheduler::instance().schedule(kFrameMs, [this] { tick(); }, true, this);
}

void MapView::tick()
{
    const qint64 now = Scheduler::instance().now();
    if (regionStart_ >= 0) {
        const double t = double(now - regionStart_) / (kRegionAnimationSeconds * 1000);
        if (t >= 1) {
            shown_ = target_;
            regionStart_ = -1;
        } else {
            const double e = eased(t);
            shown_.center.latitude = between(from_.center.latitude, target_.center.latitude, e);
            shown_.center.longitude = between(from_.center.longitude, target_.center.longitude, e);
            shown_.span.latitudeDelta = spanBetween(from_.span.latitudeDelta, target_.span.latitudeDelta, e);
            shown_.span.longitudeDelta = spanBetween(from_.span.longitudeDelta, target_.span.longitudeDelta, e);
        }
    }
    if (bubbleStart_ >= 0) {
        const double t = double(now - bubbleStart_) / (kSelectionAnimationSeconds * 1000);
        bubbleProgress_ = t >= 1 ? 1 : eased(t);
        if (t >= 1)
            bubbleStart_ = -1;
    }
    if (regionStart_ < 0 && bubbleStart_ < 0) {
        Scheduler::instance().cancel(ticker_);
        ticker_ = 0;
    }
    update();
}

MapView::Projection MapView::projection() const
{
    Projection p;
    p.centerX = radians(shown_.center.longitude);
    p.centerY = mercatorY(shown_.center.latitude);
    double dLat = shown_.span.latitudeDelta;
    double dLon = shown_.span.longitudeDelta;
    if (dLat <= 0 && dLon <= 0)
        dLat = dLon = kFallbackSpan;
    const double w = std::max(1.0f, frame().width);
    const double h = std::max(1.0f, frame().height);
    double scale = 0;
    if (dLon > 0)
        scale = w / radians(dLon);
    if (dLat > 0) {
        const double lat = shown_.center.latitude;
        const double spanY = mercatorY(lat + dLat / 2) - mercatorY(lat - dLat / 2);
        if (spanY > 0)
            scale = scale > 0 ? std::min(scale, h / spanY) : h / spanY;
    }
    p.scale = scale > 0 ? scale : w / radians(kFallbackSpan);
    return p;
}

Point MapView::project(const Projection& p, const LocationCoordinate2D& c) const
{
    const double x = frame().width / 2.0 + (radians(c.longitude) - p.centerX) * p.scale;
    const double y = frame().height / 2.0 - (mercatorY(c.latitude) - p.centerY) * p.scale;
    return {float(x), float(y)};
}

Point MapView::pointForCoordinate(const LocationCoordinate2D& coordinate) const
{
    return project(projection(), coordinate);
}

Rect MapView::pinRect(const PointAnnotation* annotation) const
{
    if (!annotation)
        return {};
    const Point tip = pointForCoordinate(annotation->coordinate());
    return {tip.x - kPinWidth / 2, tip.y - kPinHeight, kPinWidth, kPinHeight};
}

Rect MapView::bubbleRectFor(const Projection& p) const
{
    if (!selected_)
        return {};
    const QFontMetricsF metrics(systemFont(kBubbleFontSize));
    const float room = std::max(0.0f, frame().width - 2 * kBubbleMargin);
    const float width = std::min(room, std::max(60.0f, float(metrics.horizontalAdvance(selected_->title())) + 24));
    const Point tip = project(p, selected_->coordinate());
    float x = tip.x - width / 2;
    x = std::clamp(x, kBubbleMargin, std::max(kBubbleMargin, frame().width - kBubbleMargin - width));
    const float bottom = tip.y - kPinHeight - 2 - kBubblePointer;
    return {x, bottom - kBubbleHeight, width, kBubbleHeight};
}

Rect MapView::bubbleRect() const
{
    return bubbleRectFor(projection());
}

void MapView::viewWillAppear()
{
    showing_ = true;
    KitCalls::record(QStringLiteral("map"), QStringLiteral("viewWillAppear"));
    update();
}

void MapView::viewWillDisappear()
{
    showing_ = false;
    KitCalls::record(QStringLiteral("map"), QStringLiteral("viewWillDisappear"));
    update();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    pressed_ = event->button() == Qt::LeftButton;
    pressPos_ = event->position().toPoint();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    if (!showing_ || (event->position().toPoint() - pressPos_).manhattanLength() > kTapSlop)
        return;
    const Point at{float(event->position().x()), float(event->position().y())};
    if (selected_ && bubbleRect().contains(at)) {
        if (MapViewDelegate* d = delegate())
            d->annotationViewForBubble(this, selected_);
        return;
    }
    // The topmost pin under the finger: the one added last.
    for (auto it = annotations_.rbegin(); it != annotations_.rend(); ++it) {
        if (pinRect(it->get()).contains(at)) {
            if (it->get() != selected_)
                selectAnnotation(it->get(), true);
            return;
        }
    }
    if (selected_)
        deselectAnnotation(selected_, true);
}

void MapView::drawGrid(QPainter& painter, const Projection& p)
{
    const double w = frame().width;
    const double h = frame().height;
    const double west = degrees(p.centerX - (w / 2) / p.scale);
    const double east = degrees(p.centerX + (w / 2) / p.scale);
    const double north = latitudeOf(p.centerY + (h / 2) / p.scale);
    const double south = latitudeOf(p.centerY - (h / 2) / p.scale);
    const double step = gridStep(east - west);
    painter.setPen(QPen(kGrid, 1));
    for (double lon = std::ceil(west / step) * step; lon <= east; lon += step) {
        const float x = project(p, {0, lon}).x;
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    for (double lat = std::ceil(south / step) * step; lat <= north; lat += step) {
        const float y = project(p, {lat, 0}).y;
        painter.drawLine(QPointF(0, y), QPointF(w, y));
    }
}

void MapView::drawBubble(QPainter& painter, const Projection& p)
{
    const Rect r = bubbleRectFor(p);
    if (r.width <= 0)
        return;
    const Point tip = project(p, selected_->coordinate());
    const float pointerX = std::clamp(tip.x, r.minX() + 10, r.maxX() - 10);
    painter.save();
    // The bubble grows out of the pin while it pops up.
    const QPointF anchor(pointerX, r.maxY() + kBubblePointer);
    painter.translate(anchor);
    const double s = 0.6 + 0.4 * bubbleProgress_;
    painter.scale(s, s);
    painter.translate(-anchor);
    painter.setOpacity(bubbleProgress_);
    QPainterPath path;
    path.addRoundedRect(r.toQRectF(), 6, 6);
    QPainterPath pointer;
    pointer.moveTo(pointerX - kBubblePointer, r.maxY() - 1);
    pointer.lineTo(pointerX, r.maxY() + kBubblePointer);
    pointer.lineTo(pointerX + kBubblePointer, r.maxY() - 1);
    pointer.closeSubpath();
    path = path.united(pointer);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    const QFont font = systemFont(kBubbleFontSize);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(r.toQRectF().adjusted(12, 0, -12, 0), Qt::AlignCenter,
                     metrics.elidedText(selected_->title(), Qt::ElideRight, r.width - 24));
    painter.restore();
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!showing_) {
        painter.fillRect(rect(), kBlank);
        return;
    }
    painter.fillRect(rect(), kGround);
    const Projection p = projection();
    drawGrid(painter, p);
    const QPixmap& pin = pinPixmap();
    const QRectF visible = QRectF(rect()).adjusted(-kPinWidth, 0, kPinWidth, kPinHeight);
    for (const auto& a : annotations_) {
        const Point tip = project(p, a->coordinate());
        if (!visible.contains(QPointF(tip.x, tip.y)))
            continue;
        painter.drawPixmap(QPointF(tip.x - kPinWidth / 2, tip.y - kPinHeight), pin);
    }
    if (selected_)
        drawBubble(painter, p);
}

}  // namespace ui
