#include "platform/views/MapView.h"

#include "platform/system/KitCalls.h"
#include "platform/views/Font.h"
#include "platform/views/TextLayout.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxLatitude = 85.05112878;  // where the Mercator square ends
constexpr double kFallbackSpan = 0.01;         // degrees, for a region without a span
constexpr int kFrameMs = 16;
constexpr double kEarthRadius = 6378137;       // metres, as the Mercator square is drawn
// The scale bar: at the foot of the view on the left, at most this long.
constexpr float kScaleBarMaxLength = 100;
constexpr float kScaleBarMargin = 10;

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
const QColor kScaleInk(0x44, 0x44, 0x44);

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

// 1, 2 or 5 times a power of ten: the smallest at least `rough`, or the largest at most it.
double roundUp(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

double roundDown(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {5.0, 2.0})
        if (m * power <= rough)
            return m * power;
    return power;
}

// A grid step of about a fifth of the visible degrees.
double gridStep(double visibleDegrees)
{
    return roundUp(std::max(visibleDegrees / 5, 1e-6));
}

// The Mercator square's edges, in its units.
const double kMaxMercatorY = std::log(std::tan(kPi / 4 + kMaxLatitude * kPi / 360));

double wrapped(double x)
{
    return std::remainder(x, 2 * kPi);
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

bool MapView::addAnnotation(std::shared_ptr<PointAnnotation> annotation)
{
    if (!annotation || qsizetype(annotations_.size()) >= kMaxAnnotations || held_.contains(annotation.get()))
        return false;
    held_.insert(annotation.get());
    annotations_.push_back(std::move(annotation));
    update();
    return true;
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
    if (!annotation || !held_.contains(annotation))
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
    if (animated) {
        from_ = projection();
        regionStart_ = Scheduler::instance().now();
        regionProgress_ = 0;
        startTicking();
    } else {
        regionStart_ = -1;
        regionProgress_ = 1;
    }
    camera_.reset();
    target_ = region;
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
        regionProgress_ = t >= 1 ? 1 : eased(t);
        if (t >= 1)
            regionStart_ = -1;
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
    if (camera_)
        return *camera_;
    const Projection to = fitted(target_);
    if (regionStart_ < 0)
        return to;
    // On the way: the centre moves evenly, the scale changes by ratio, so a zoom looks even.
    const double e = regionProgress_;
    Projection p;
    p.centerX = between(from_.centerX, to.centerX, e);
    p.centerY = between(from_.centerY, to.centerY, e);
    p.scale = spanBetween(from_.scale, to.scale, e);
    return p;
}

MapView::Projection MapView::fitted(const CoordinateRegion& region) const
{
    Projection p;
    p.centerX = radians(region.center.longitude);
    p.centerY = mercatorY(region.center.latitude);
    double dLat = region.span.latitudeDelta;
    double dLon = region.span.longitudeDelta;
    if (dLat <= 0 && dLon <= 0)
        dLat = dLon = kFallbackSpan;
    const double w = std::max(1.0f, frame().width);
    const double h = std::max(1.0f, frame().height);
    double scale = 0;
    if (dLon > 0)
        scale = w / radians(dLon);
    if (dLat > 0) {
        const double lat = region.center.latitude;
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
    const QString title = TextLayout::withoutDirectionControls(
        TextLayout::linePrefix(selected_->title(), systemFont(kBubbleFontSize), room));
    const float width = std::min(room, std::max(60.0f, float(metrics.horizontalAdvance(title)) + 24));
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
    panning_ = false;
    pressPos_ = lastPos_ = event->position().toPoint();
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_ || !showing_)
        return;
    const QPoint at = event->position().toPoint();
    // A finger that stays within the tap slop taps; once past it, the whole way it came pans.
    if (!panning_ && (at - pressPos_).manhattanLength() <= kTapSlop)
        return;
    panning_ = true;
    panBy(at.x() - lastPos_.x(), at.y() - lastPos_.y());
    lastPos_ = at;
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    const bool wasPan = panning_;
    panning_ = false;
    if (std::exchange(doubleTapped_, false) || wasPan || !showing_
        || (event->position().toPoint() - pressPos_).manhattanLength() > kTapSlop)
        return;
    tapped({float(event->position().x()), float(event->position().y())});
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !showing_)
        return;
    // The second touch of a double tap: it zooms in about its point and is no tap itself.
    pressed_ = true;
    panning_ = false;
    doubleTapped_ = true;
    pressPos_ = lastPos_ = event->position().toPoint();
    zoomAbout({float(event->position().x()), float(event->position().y())}, kZoomStep);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int delta = event->angleDelta().y();
    if (!showing_ || delta == 0)
        return;
    zoomAbout({float(event->position().x()), float(event->position().y())}, std::pow(kZoomStep, delta / 240.0));
}

void MapView::tapped(const Point& at)
{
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

void MapView::moveCamera(const Projection& camera)
{
    Projection c = camera;
    const double w = std::max(1.0f, frame().width);
    const double h = std::max(1.0f, frame().height);
    c.scale = std::clamp(c.scale, w / radians(kMaxVisibleDegrees), w / radians(kMinVisibleDegrees));
    c.centerX = wrapped(c.centerX);
    c.centerY = std::clamp(c.centerY, -kMaxMercatorY, kMaxMercatorY);
    camera_ = c;
    regionStart_ = -1;
    regionProgress_ = 1;
    // What the view shows now, as a region.
    target_.center = {latitudeOf(c.centerY), degrees(c.centerX)};
    target_.span.longitudeDelta = degrees(w / c.scale);
    target_.span.latitudeDelta = latitudeOf(std::min(c.centerY + h / 2 / c.scale, kMaxMercatorY))
                                 - latitudeOf(std::max(c.centerY - h / 2 / c.scale, -kMaxMercatorY));
    update();
}

void MapView::panBy(double dx, double dy)
{
    Projection p = projection();
    // The ground follows the finger.
    p.centerX -= dx / p.scale;
    p.centerY += dy / p.scale;
    moveCamera(p);
}

void MapView::zoomAbout(const Point& at, double factor)
{
    const Projection before = projection();
    const double w = std::max(1.0f, frame().width);
    Projection p = before;
    p.scale = std::clamp(before.scale * factor, w / radians(kMaxVisibleDegrees), w / radians(kMinVisibleDegrees));
    // The point under the finger stays where it is.
    const double ox = at.x - frame().width / 2.0;
    const double oy = at.y - frame().height / 2.0;
    p.centerX = before.centerX + ox / before.scale - ox / p.scale;
    p.centerY = before.centerY - oy / before.scale + oy / p.scale;
    moveCamera(p);
}

double MapView::visibleLongitudeDegrees() const
{
    return degrees(std::max(1.0f, frame().width) / projection().scale);
}

MapView::ScaleBar MapView::scaleBar() const
{
    const Projection p = projection();
    // Metres per point at the centre's latitude.
    const double metres = kEarthRadius * std::cos(std::atan(std::sinh(p.centerY))) / p.scale;
    if (!(metres > 0) || !std::isfinite(metres))
        return {};
    const double distance = roundDown(metres * kScaleBarMaxLength);
    const QString text = distance >= 1000 ? QStringLiteral("%1公里").arg(distance / 1000)
                                          : QStringLiteral("%1米").arg(distance);
    return {float(distance / metres), text};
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

void MapView::drawScaleBar(QPainter& painter)
{
    const ScaleBar bar = scaleBar();
    if (bar.length <= 0)
        return;
    const QFont font = systemFont(10);
    painter.save();
    painter.setFont(font);
    const float x = kScaleBarMargin;
    const float y = frame().height - kScaleBarMargin;
    // A bar with end ticks, its distance above it.
    painter.setPen(QPen(kScaleInk, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, y), QPointF(x + bar.length, y));
    painter.setPen(QPen(kScaleInk, 1));
    painter.drawLine(QPointF(x, y - 5), QPointF(x, y));
    painter.drawLine(QPointF(x + bar.length, y - 5), QPointF(x + bar.length, y));
    painter.drawText(QPointF(x + 3, y - 5), bar.text);
    painter.restore();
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
                     metrics.elidedText(TextLayout::withoutDirectionControls(
                                            TextLayout::linePrefix(selected_->title(), font, r.width - 24)),
                                        Qt::ElideRight, r.width - 24));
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
    drawScaleBar(painter);
    if (selected_)
        drawBubble(painter, p);
}

}  // namespace ui
