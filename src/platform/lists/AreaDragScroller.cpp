#include "platform/lists/AreaDragScroller.h"

#include "platform/lists/ScrollIndicator.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace ui {

AreaDragScroller::AreaDragScroller(QAbstractScrollArea* area, QWidget* surface)
    : QObject(area),
      area_(area),
      indicator_(new ScrollIndicator(surface)),
      fling_([this](float, float dy) { return moveBy(-dy); }, this)
{
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->viewport()->installEventFilter(this);
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showIndicator(); });
}

bool AreaDragScroller::moveBy(float dy)
{
    QScrollBar* bar = area_->verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + int(std::lround(dy)));
    return bar->value() != before;
}

void AreaDragScroller::showIndicator()
{
    const QScrollBar* bar = area_->verticalScrollBar();
    const float visible = float(bar->pageStep());
    indicator_->scrolled(float(bar->value()), visible, float(bar->maximum() - bar->minimum()) + visible);
}

bool AreaDragScroller::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !enabled_)
            return false;
        // A touch on a gliding text stops it, and is no tap.
        const bool wasGliding = fling_.isGliding();
        fling_.begin();
        pressed_ = true;
        dragging_ = false;
        pressGlobal_ = mouse->globalPosition();
        startValue_ = area_->verticalScrollBar()->value();
        return wasGliding || event->type() == QEvent::MouseButtonDblClick;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!pressed_ || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF delta = mouse->globalPosition() - pressGlobal_;
        if (!dragging_ && delta.isNull())
            return false;
        dragging_ = true;
        area_->verticalScrollBar()->setValue(startValue_ - int(std::lround(delta.y())));
        fling_.track(0, float(delta.y()));
        showIndicator();
        return true;  // the drag moves the text; it selects nothing
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !pressed_)
            return false;
        pressed_ = false;
        if (!dragging_)
            return false;
        dragging_ = false;
        fling_.release();
        return true;  // a drag is no tap on a link
    }
    default:
        return false;
    }
}

}  // namespace ui
