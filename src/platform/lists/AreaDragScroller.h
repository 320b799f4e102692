#pragma once
#include "platform/lists/Fling.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class QAbstractScrollArea;

namespace ui {

class ScrollIndicator;

// Makes a text area (a page, a text box) scroll as the phone's scrolling surfaces do: a finger
// drag moves the text and never selects it, a quick drag glides on after the finger lifts,
// and the desktop scroll bars give way to the thin indicator shown only while the text moves.
// A still tap reaches the area as before (a link, the caret). The scroller belongs to the
// area; the indicator is drawn on `surface`, the view that holds the area at its origin.
class AreaDragScroller : public QObject {
public:
    AreaDragScroller(QAbstractScrollArea* area, QWidget* surface);

    bool isDragging() const { return dragging_; }
    // Off, a drag reaches the area as an ordinary mouse drag.
    void setScrollEnabled(bool enabled) { enabled_ = enabled; }
    ScrollIndicator* indicator() const { return indicator_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool moveBy(float dy);
    void showIndicator();

    QAbstractScrollArea* area_;
    ScrollIndicator* indicator_;
    Fling fling_;
    bool enabled_ = true;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressGlobal_;
    int startValue_ = 0;
};

}  // namespace ui
