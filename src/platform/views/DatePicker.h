#pragma once
#include "platform/views/Control.h"

#include <QDate>

namespace ui {

enum class DatePickerMode { Date };

// A date picker in date mode, in the phone's look: three wheels (year, month, day) turning
// under a selection band. It starts at the wall clock's date (Clock::today()).
//
// A wheel turns by dragging it (finger up: later values) or by tapping a row above or below
// the band; when the finger lifts it settles on the nearest row. Month and day wheels wrap
// around; a day the month does not have settles on the month's last day, and a date outside
// the minimum and maximum settles on the nearest of them. A turn that ends on another date
// sends the value-changed actions once; one that ends on the same date sends nothing.
// Dates set from code (setDate, the limits) never send the event.
class DatePicker : public Control {
    Q_OBJECT
public:
    enum class Component { Year, Month, Day };
    static constexpr float kRowHeight = 32;
    static constexpr float kDefaultHeight = 216;

    explicit DatePicker(QWidget* parent = nullptr);
    explicit DatePicker(const Rect& frame, QWidget* parent = nullptr);

    DatePickerMode datePickerMode() const { return DatePickerMode::Date; }
    void setDatePickerMode(DatePickerMode) {}

    QDate date() const { return date_; }
    // Takes the date, kept within the minimum and maximum; an invalid date changes nothing.
    void setDate(const QDate& date);

    // An invalid date means no limit. Setting a limit moves the date inside it (no event).
    // When the minimum lies after the maximum, the maximum wins.
    QDate minimumDate() const { return minimum_; }
    void setMinimumDate(const QDate& date);
    QDate maximumDate() const { return maximum_; }
    void setMaximumDate(const QDate& date);

    // A wheel's area in the picker's coordinates, and the row under the band: its centre.
    Rect componentRect(Component component) const;
    float bandCenterY() const { return frame().height / 2; }

    ControlEvents primaryActionEvent() const override { return ControlEvent::ValueChanged; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QDate clamped(const QDate& date) const;
    QDate turned(Component component, int rows) const;
    bool componentAt(float x, Component* out) const;
    void drawWheel(QPainter& painter, Component component);

    QDate date_;
    QDate minimum_;
    QDate maximum_;
    // The wheel a finger is on, where it went down and how far it has dragged (points).
    bool tracking_ = false;
    bool moved_ = false;
    Component dragged_ = Component::Year;
    float pressY_ = 0;
    float dragY_ = 0;
};

}  // namespace ui
