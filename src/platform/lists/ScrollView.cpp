#include "platform/lists/ScrollView.h"

#include "platform/lists/Fling.h"
#include "platform/lists/ScrollIndicator.h"
#include "platform/views/Control.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// Marks the subviews that stay in the scroll view's own coordinates.
constexpr const char* kFixedSubview = "scrollViewFixedSubview";
}  // namespace

// Watches every mouse press, move and release of the application and tells the scroll
// views above the pressed widget about it, the way the phone's scroll views see the touches
// of their subtree before the touched view does. The touched widget still gets every event.
class ScrollTouchTracker : public QObject {
public:
    static void install()
    {
        static ScrollTouchTracker* tracker = nullptr;
        if (!tracker && qApp) {
            tracker = new ScrollTouchTracker(qApp);
            qApp->installEventFilter(tracker);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            press(watched, static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            move(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            release(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    void press(QObject* watched, QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton || !watched->isWidgetType())
            return;
        // A press that nobody took travels up to the parents: the same touch, seen again.
        auto* widget = static_cast<QWidget*>(watched);
        if (active_ && event->timestamp() == pressTime_ && receiver_ && widget->isAncestorOf(receiver_))
            return;
        reset();
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* scroll = qobject_cast<ScrollView*>(w))
                chain_.append(scroll);
            if (w->isWindow())
                break;
        }
        if (chain_.isEmpty())
            return;
        active_ = true;
        pressTime_ = event->timestamp();
        pressGlobal_ = event->globalPosition();
        receiver_ = widget;
        for (const auto& scroll : chain_) {
            // A touch on gliding content stops it where it is.
            scroll->fling_->stop();
            scroll->tracking_ = true;
            scroll->dragStartOffset_ = scroll->contentOffset_;
        }
        ScrollView* inner = chain_.first();
        inner->touchBegan(widget, pointIn(inner, pressGlobal_));
    }

    void move(QMouseEvent* event)
    {
        if (!active_ || !(event->buttons() & Qt::LeftButton))
            return;
        const QPointF delta = event->globalPosition() - pressGlobal_;
        if (delta.isNull())
            return;
        if (!moved_) {
            moved_ = true;
            if (ScrollView* inner = chain_.first())
                inner->touchCancelled();
            dragger_ = pickDragger(delta);
            if (dragger_) {
                // The content moves with the finger, so the touched control would not see
                // the finger move: the drag takes the touch from it.
                for (QWidget* w = receiver_; w && w != dragger_; w = w->parentWidget()) {
                    if (auto* control = qobject_cast<Control*>(w)) {
                        control->setHighlighted(false);
                        break;
                    }
                }
                dragger_->beginDrag();
            }
        }
        if (dragger_)
            dragger_->dragBy(float(delta.x()), float(delta.y()));
    }

    void release(QMouseEvent* event)
    {
        if (!active_ || event->button() != Qt::LeftButton)
            return;
        const QPointF global = event->globalPosition();
        QPointer<ScrollView> dragger = dragger_;
        QPointer<ScrollView> inner = chain_.first();
        QPointer<QWidget> receiver = receiver_;
        const bool moved = moved_;
        for (const auto& scroll : chain_)
            if (scroll)
                scroll->tracking_ = false;
        reset();
        if (dragger) {
            dragger->endDrag();
        } else if (inner && !moved) {
            // The tap is handled once the touched widget has had its release.
            QMetaObject::invokeMethod(
                inner,
                [inner, receiver, global] {
                    if (inner)
                        inner->tapped(receiver, pointIn(inner, global));
                },
                Qt::QueuedConnection);
        } else if (inner) {
            inner->touchCancelled();
        }
    }

    ScrollView* pickDragger(QPointF delta) const
    {
        const bool horizontal = std::abs(delta.x()) > std::abs(delta.y());
        for (const auto& scroll : chain_) {
            if (!scroll || !scroll->scrollEnabled_)
                continue;
            if (horizontal ? scroll->canScrollHorizontally() : scroll->canScrollVertically())
                return scroll;
        }
        for (const auto& scroll : chain_) {
            if (scroll && scroll->scrollEnabled_ && (scroll->canScrollHorizontally() || scroll->canScrollVertically()))
                return scroll;
        }
        return nullptr;
    }

    static Point pointIn(QWidget* widget, QPointF global)
    {
        const QPointF p = widget->mapFromGlobal(global);
        return {float(p.x()), float(p.y())};
    }

    void reset()
    {
        active_ = false;
        moved_ = false;
        chain_.clear();
        dragger_ = nullptr;
        receiver_ = nullptr;
    }

    bool active_ = false;
    bool moved_ = false;
    quint64 pressTime_ = 0;
    QPointF pressGlobal_;
    QPointer<QWidget> receiver_;
    QList<QPointer<ScrollView>> chain_;
    QPointer<ScrollView> dragger_;
};

ScrollView::ScrollView(QWidget* parent) : View(parent)
{
    init();
}

ScrollView::ScrollView(const Rect& frame, QWidget* parent) : View(parent)
{
    init();
    setFrame(frame);
}

ScrollView::~ScrollView() = default;

void ScrollView::init()
{
    ScrollTouchTracker::install();
    fling_ = std::make_unique<Fling>([this](float dx, float dy) { return glideBy(-dx, -dy); }, this);
    indicator_ = new ScrollIndicator(this);
    setClipsToBounds(true);
    auto* content = new View();
    content->setParent(this);
    content_ = content;
    content_->show();
    placeContent();
}

void ScrollView::childEvent(QChildEvent* event)
{
    View::childEvent(event);
    if (!content_ || !(event->added() || event->polished()))
        return;
    // Subviews belong to the scrolled content.
    auto* view = qobject_cast<View*>(event->child());
    if (!view || view == content_ || view->parentWidget() != this || view->property(kFixedSubview).toBool())
        return;
    view->setParent(content_);
    view->setGeometry(view->frame().toQRect());
    if (!view->hidden())
        view->show();
}

void ScrollView::setContentSize(Size size)
{
    if (size == contentSize_)
        return;
    contentSize_ = size;
    placeContent();
    emit contentSizeChanged();
}

void ScrollView::addFixedSubview(View* view)
{
    if (!view)
        return;
    view->setProperty(kFixedSubview, true);
    addSubview(view);
    view->raise();
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    applyOffset(offset);
    if (animated) {
        View::animate(0.3, {}, [this](bool) {
            if (ScrollViewDelegate* d = delegate())
                d->scrollViewDidEndScrollingAnimation(this);
        }, this);
    }
}

void ScrollView::setContentInset(const EdgeInsets& insets)
{
    contentInset_ = insets;
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated)
{
    Point offset = contentOffset_;
    const Rect b = bounds();
    if (rect.maxY() > offset.y + b.height)
        offset.y = rect.maxY() - b.height;
    if (rect.y < offset.y)
        offset.y = rect.y;
    if (rect.maxX() > offset.x + b.width)
        offset.x = rect.maxX() - b.width;
    if (rect.x < offset.x)
        offset.x = rect.x;
    setContentOffset(clampedOffset(offset), animated);
}

Point ScrollView::minimumContentOffset() const
{
    return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const
{
    const Point min = minimumContentOffset();
    const Rect b = bounds();
    return {std::max(min.x, contentSize_.width + contentInset_.right - b.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - b.height)};
}

Point ScrollView::clampedOffset(Point offset) const
{
    const Point min = minimumContentOffset();
    const Point max = maximumContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

bool ScrollView::canScrollHorizontally() const
{
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const
{
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

void ScrollView::layoutSubviews()
{
    placeContent();
}

void ScrollView::applyOffset(Point offset)
{
    if (offset == contentOffset_)
        return;
    contentOffset_ = offset;
    placeContent();
    QPointer<ScrollView> self(this);
    contentOffsetChanged();
    if (!self)
        return;
    emit didScroll();
    if (!self)
        return;
    if (scrollHandler_) {
        auto handler = scrollHandler_;
        handler(this);
        if (!self)
            return;
    }
    if (ScrollViewDelegate* d = delegate())
        d->scrollViewDidScroll(this);
}

void ScrollView::placeContent()
{
    if (!content_)
        return;
    const Rect b = bounds();
    content_->setFrame({-contentOffset_.x, -contentOffset_.y, std::max(contentSize_.width, b.width),
                        std::max(contentSize_.height, b.height)});
}

bool ScrollView::isDecelerating() const
{
    return fling_->isGliding();
}

// A glide's step: stops at the edges.
bool ScrollView::glideBy(float dx, float dy)
{
    Point wanted = contentOffset_;
    if (dragHorizontal_)
        wanted.x += dx;
    if (dragVertical_)
        wanted.y += dy;
    const Point offset = clampedOffset(wanted);
    if (offset == contentOffset_)
        return false;
    QPointer<ScrollView> self(this);
    applyOffset(offset);
    if (!self)
        return false;
    userMoved();
    return offset == wanted;
}

// The content moved under the user's hand (drag, glide, wheel): the indicator shows.
void ScrollView::userMoved()
{
    if (!showsVertical_ || !canScrollVertically())
        return;
    const Rect b = bounds();
    indicator_->scrolled(contentOffset_.y + contentInset_.top, b.height,
                         contentSize_.height + contentInset_.top + contentInset_.bottom);
}

void ScrollView::beginDrag()
{
    fling_->begin();
    dragging_ = true;
    dragHorizontal_ = canScrollHorizontally();
    dragVertical_ = canScrollVertically();
    lastDragDx_ = lastDragDy_ = 0;
    QPointer<ScrollView> self(this);
    emit draggingStarted();
    if (self && delegate())
        delegate()->scrollViewWillBeginDragging(this);
}

static float rubberBand(float value, float min, float max, bool bounces)
{
    if (value < min)
        return bounces ? min - (min - value) / 2 : min;
    if (value > max)
        return bounces ? max + (value - max) / 2 : max;
    return value;
}

void ScrollView::dragBy(float dx, float dy)
{
    if (!dragging_)
        return;
    lastDragDx_ = dx;
    lastDragDy_ = dy;
    const Point min = minimumContentOffset();
    const Point max = maximumContentOffset();
    Point offset = dragStartOffset_;
    if (dragHorizontal_)
        offset.x = rubberBand(dragStartOffset_.x - dx, min.x, max.x, bounces_);
    if (dragVertical_)
        offset.y = rubberBand(dragStartOffset_.y - dy, min.y, max.y, bounces_);
    fling_->track(dragHorizontal_ ? dx : 0, dragVertical_ ? dy : 0);
    QPointer<ScrollView> self(this);
    applyOffset(offset);
    if (self)
        userMoved();
}

void ScrollView::endDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    QPointer<ScrollView> self(this);
    emit draggingEnded();
    if (!self)
        return;
    if (ScrollViewDelegate* d = delegate())
        d->scrollViewDidEndDragging(this, pagingEnabled_);
    if (!self)
        return;
    Point target = clampedOffset(contentOffset_);
    if (pagingEnabled_) {
        const Rect b = bounds();
        auto settle = [](float start, float moved, float page, float min, float max) {
            if (page <= 0)
                return std::clamp(start, min, max);
            float index = std::round(start / page);
            if (moved > page * 0.2f)
                index += 1;
            else if (moved < -page * 0.2f)
                index -= 1;
            const float lastIndex = std::floor((max + page / 2) / page);
            index = std::clamp(index, std::ceil(min / page), std::max(0.0f, lastIndex));
            return std::clamp(index * page, min, max);
        };
        const Point min = minimumContentOffset();
        const Point max = maximumContentOffset();
        if (dragHorizontal_)
            target.x = settle(dragStartOffset_.x, -lastDragDx_, b.width, min.x, max.x);
        if (dragVertical_)
            target.y = settle(dragStartOffset_.y, -lastDragDy_, b.height, min.y, max.y);
    }
    const bool insideEdges = target == contentOffset_;
    applyOffset(target);
    if (!self)
        return;
    if (pagingEnabled_) {
        if (delegate())
            delegate()->scrollViewDidEndDecelerating(this);
    } else if (insideEdges) {
        fling_->release();
    }
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!scrollEnabled_) {
        event->ignore();
        return;
    }
    QPointF step = event->pixelDelta();
    if (step.isNull())
        step = QPointF(event->angleDelta()) / 3.0;  // one notch: 40 points
    Point offset = contentOffset_;
    if (canScrollVertically())
        offset.y -= float(step.y());
    if (canScrollHorizontally())
        offset.x -= float(step.x());
    offset = clampedOffset(offset);
    if (offset == contentOffset_) {
        event->ignore();
        return;
    }
    event->accept();
    QPointer<ScrollView> self(this);
    applyOffset(offset);
    if (self)
        userMoved();
}

}  // namespace ui
