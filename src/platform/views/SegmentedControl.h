#pragma once
#include "platform/views/Control.h"

#include <QStringList>

namespace ui {

// A row of segments with titles, one of them selected, in the phone's look: a rounded
// outline in the tint colour, the selected segment filled with it and titled in white.
//
// Touches follow the buttons' rule (see Button): touch-down lights the segment under the
// finger, any movement puts the light out, and lifting the finger while it is still lit
// selects that segment. Selecting another segment sends the value-changed actions once; a
// tap on the selected segment and a selection set from code send nothing. No other control
// events are sent and the touches go no further.
class SegmentedControl : public Control {
    Q_OBJECT
public:
    static constexpr int NoSegment = -1;

    explicit SegmentedControl(QWidget* parent = nullptr);
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);

    // Replaces every segment; the selection is kept when its index still exists.
    void setTitles(const QStringList& titles);
    QStringList titles() const { return titles_; }
    int numberOfSegments() const { return int(titles_.size()); }
    QString titleForSegmentAtIndex(int index) const;
    void setTitle(const QString& title, int index);

    // NoSegment (-1) when none is selected.
    int selectedSegmentIndex() const { return selected_; }
    // Sends no event; an index outside the segments selects none.
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor& color);

    // The segment's area in the control's coordinates (segments share the width equally).
    Rect segmentRect(int index) const;
    // The segment lit by a finger that is down, or NoSegment.
    int highlightedSegmentIndex() const { return lit_; }

    ControlEvents primaryActionEvent() const override { return ControlEvent::ValueChanged; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int segmentAt(float x) const;

    QStringList titles_;
    int selected_ = NoSegment;
    int lit_ = NoSegment;
    QPoint pressPos_;
    QColor tint_ = QColor(0, 122, 255);
};

}  // namespace ui
