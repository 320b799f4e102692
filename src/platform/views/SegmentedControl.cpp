#include "platform/views/SegmentedControl.h"

#include "platform/views/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ui {

namespace {
constexpr float kCornerRadius = 4;
constexpr float kFontSize = 13;
}  // namespace

SegmentedControl::SegmentedControl(QWidget* parent) : Control(parent) {}

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent) : Control(parent)
{
    setTitles(titles);
}

void SegmentedControl::setTitles(const QStringList& titles)
{
    titles_ = titles;
    if (selected_ >= numberOfSegments())
        selected_ = NoSegment;
    lit_ = NoSegment;
    update();
}

QString SegmentedControl::titleForSegmentAtIndex(int index) const
{
    return index >= 0 && index < numberOfSegments() ? titles_.at(index) : QString();
}

void SegmentedControl::setTitle(const QString& title, int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    titles_[index] = title;
    update();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    selected_ = index >= 0 && index < numberOfSegments() ? index : NoSegment;
    update();
}

void SegmentedControl::setTintColor(const QColor& color)
{
    tint_ = color;
    update();
}

Rect SegmentedControl::segmentRect(int index) const
{
    const int count = numberOfSegments();
    if (index < 0 || index >= count)
        return {};
    const float w = frame().width / float(count);
    return {w * float(index), 0, w, frame().height};
}

int SegmentedControl::segmentAt(float x) const
{
    const int count = numberOfSegments();
    if (count == 0 || frame().width <= 0)
        return NoSegment;
    const int index = int(std::floor(x / (frame().width / float(count))));
    return index >= 0 && index < count ? index : NoSegment;
}

void SegmentedControl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    pressPos_ = event->position().toPoint();
    lit_ = segmentAt(float(event->position().x()));
    setHighlighted(lit_ != NoSegment);
}

void SegmentedControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (event->position().toPoint() != pressPos_ && lit_ != NoSegment) {
        lit_ = NoSegment;
        setHighlighted(false);
    }
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int chosen = lit_;
    lit_ = NoSegment;
    setHighlighted(false);
    if (chosen == NoSegment || chosen == selected_)
        return;
    selected_ = chosen;
    update();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = isEnabled() ? tint_ : QColor(tint_.red(), tint_.green(), tint_.blue(), 110);
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outline, kCornerRadius, kCornerRadius);
    painter.save();
    painter.setClipPath(shape);
    const QFont font = systemFont(kFontSize);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRectF r = segmentRect(i).toQRectF();
        if (i == selected_) {
            painter.fillRect(r, tint);
        } else if (i == lit_) {
            QColor light = tint;
            light.setAlpha(40);
            painter.fillRect(r, light);
        }
        painter.setPen(i == selected_ ? QColor(Qt::white) : tint);
        painter.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                         metrics.elidedText(titles_.at(i), Qt::ElideRight, r.width() - 8));
        if (i > 0) {
            painter.setPen(QPen(tint, 1));
            painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
        }
    }
    painter.restore();
    painter.setPen(QPen(tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

}  // namespace ui
