#include "platform/views/DatePicker.h"
#include "platform/views/Hairline.h"

#include "platform/system/Clock.h"
#include "platform/views/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace ui {

namespace {
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// Share of the width each wheel takes, left to right: year, month, day.
constexpr float kShares[] = {0.4f, 0.3f, 0.3f};
constexpr float kSidePadding = 12;

int wrap(int value, int count)
{
    return ((value % count) + count) % count;
}

QString rowText(DatePicker::Component component, int value)
{
    // The phone's wheels in Chinese: ASCII digits followed by the unit.
    switch (component) {
    case DatePicker::Component::Year:
        return QString::number(value) + QStringLiteral("年");
    case DatePicker::Component::Month:
        return QString::number(value) + QStringLiteral("月");
    case DatePicker::Component::Day:
        return QString::number(value) + QStringLiteral("日");
    }
    return QString();
}
}  // namespace

DatePicker::DatePicker(QWidget* parent) : Control(parent), date_(Clock::today())
{
    setBackgroundColor(Qt::white);
}

DatePicker::DatePicker(const Rect& frame, QWidget* parent) : DatePicker(parent)
{
    setFrame(frame);
}

QDate DatePicker::clamped(const QDate& date) const
{
    QDate d = date;
    if (minimum_.isValid() && d < minimum_)
        d = minimum_;
    if (maximum_.isValid() && d > maximum_)
        d = maximum_;
    return d;
}

void DatePicker::setDate(const QDate& date)
{
    if (!date.isValid())
        return;
    date_ = clamped(date);
    update();
}

void DatePicker::setMinimumDate(const QDate& date)
{
    minimum_ = date;
    date_ = clamped(date_);
    update();
}

void DatePicker::setMaximumDate(const QDate& date)
{
    maximum_ = date;
    date_ = clamped(date_);
    update();
}

Rect DatePicker::componentRect(Component component) const
{
    const float inner = std::max(0.0f, frame().width - 2 * kSidePadding);
    float x = kSidePadding;
    for (int i = 0; i < int(component); ++i)
        x += inner * kShares[i];
    return {x, 0, inner * kShares[int(component)], frame().height};
}

bool DatePicker::componentAt(float x, Component* out) const
{
    for (Component c : {Component::Year, Component::Month, Component::Day}) {
        const Rect r = componentRect(c);
        if (x >= r.minX() && x < r.maxX()) {
            *out = c;
            return true;
        }
    }
    return false;
}

// The date the picker settles on when a wheel turns by rows (positive: later values).
QDate DatePicker::turned(Component component, int rows) const
{
    int year = date_.year();
    int month = date_.month();
    int day = date_.day();
    switch (component) {
    case Component::Year:
        year = std::clamp(year + rows, kFirstYear, kLastYear);
        break;
    case Component::Month:
        month = wrap(month - 1 + rows, 12) + 1;
        break;
    case Component::Day:
        day = wrap(day - 1 + rows, 31) + 1;
        break;
    }
    day = std::min(day, QDate(year, month, 1).daysInMonth());
    return clamped(QDate(year, month, day));
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    tracking_ = componentAt(float(event->position().x()), &dragged_);
    moved_ = false;
    pressY_ = float(event->position().y());
    dragY_ = 0;
}

void DatePicker::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!tracking_)
        return;
    const float dy = float(event->position().y()) - pressY_;
    if (dy != 0)
        moved_ = true;
    dragY_ = dy;
    update();
}

void DatePicker::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !tracking_)
        return;
    tracking_ = false;
    // A drag turns the wheel by the rows it passed; a still tap brings the tapped row under
    // the band.
    const float rows = moved_ ? -(float(event->position().y()) - pressY_) / kRowHeight
                              : (pressY_ - bandCenterY()) / kRowHeight;
    dragY_ = 0;
    const QDate settled = turned(dragged_, int(std::lround(rows)));
    update();
    if (settled == date_)
        return;
    date_ = settled;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void DatePicker::drawWheel(QPainter& painter, Component component)
{
    const Rect area = componentRect(component);
    const float offset = tracking_ && dragged_ == component ? dragY_ : 0;
    const float radius = frame().height / 2;
    const int current = component == Component::Year ? date_.year()
                        : component == Component::Month ? date_.month()
                                                        : date_.day();
    const int daysInMonth = date_.daysInMonth();
    const int reach = int(std::ceil(radius / kRowHeight)) + 2 + int(std::ceil(std::abs(offset) / kRowHeight));
    for (int k = -reach; k <= reach; ++k) {
        // Rows lie on a drum: k rows from the band is an angle, seen in perspective.
        const float angle = (float(k) * kRowHeight + offset) / radius;
        if (std::abs(angle) >= float(M_PI) / 2)
            continue;
        int value = current + k;
        if (component == Component::Year) {
            if (value < kFirstYear || value > kLastYear)
                continue;
        } else {
            value = wrap(value - 1, component == Component::Month ? 12 : 31) + 1;
        }
        const float y = bandCenterY() + radius * std::sin(angle);
        const float scale = std::cos(angle);
        const bool centre = k == 0 && offset == 0;
        // Days the month does not have, and dates out of range, are shown but greyed.
        QDate candidate;
        if (component == Component::Day)
            candidate = value <= daysInMonth ? QDate(date_.year(), date_.month(), value) : QDate();
        else if (component == Component::Month)
            candidate = QDate(date_.year(), value, std::min(date_.day(), QDate(date_.year(), value, 1).daysInMonth()));
        else
            candidate = QDate(value, date_.month(), std::min(date_.day(), QDate(value, date_.month(), 1).daysInMonth()));
        const bool available = candidate.isValid() && clamped(candidate) == candidate;
        QColor color = centre ? QColor(0, 0, 0) : QColor(0x33, 0x33, 0x33);
        if (!available)
            color = QColor(0xBB, 0xBB, 0xBB);
        color.setAlphaF(std::max(0.15f, 1.0f - 0.75f * std::abs(std::sin(angle))));
        painter.save();
        painter.translate(area.midX(), y);
        painter.scale(1.0, scale);
        painter.setPen(color);
        painter.drawText(QRectF(-area.width / 2, -kRowHeight / 2, area.width, kRowHeight), Qt::AlignCenter,
                         rowText(component, value));
        painter.restore();
    }
}

void DatePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(rect());
    painter.setFont(systemFont(21));
    for (Component c : {Component::Year, Component::Month, Component::Day})
        drawWheel(painter, c);
    // The selection band: two hairlines across the picker.
    const float line = Hairline::width(1, devicePixelRatioF());
    painter.setPen(QPen(QColor(0xC8, 0xC7, 0xCC), line));
    const float top = Hairline::centre(bandCenterY() - kRowHeight / 2, line, devicePixelRatioF());
    const float bottom = Hairline::centre(bandCenterY() + kRowHeight / 2, line, devicePixelRatioF());
    painter.drawLine(QPointF(0, top), QPointF(frame().width, top));
    painter.drawLine(QPointF(0, bottom), QPointF(frame().width, bottom));
}

}  // namespace ui
