#pragma once
#include "platform/system/Timer.h"

#include <QWidget>
#include <memory>

namespace ui {

// The thin bar at a scrolling surface's right edge that shows where the visible part lies in
// the content. It shows only while the surface moves and fades out a moment after it stops;
// it never takes a touch.
class ScrollIndicator : public QWidget {
public:
    explicit ScrollIndicator(QWidget* surface);

    // The surface moved: `offset` of `content` points with `visible` points shown. Shows the
    // bar (when the content is longer than the view) and restarts the time to hide it.
    void scrolled(float offset, float visible, float content);
    // The bar's place along the surface's height, in the surface's coordinates.
    QRect barRect() const { return bar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect bar_;
    std::unique_ptr<Timer> hideTimer_;
};

}  // namespace ui
