#include "platform/views/TapGestureRecognizer.h"

#include "platform/text/TextView.h"
#include "platform/views/Control.h"
#include "platform/views/View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ui {

TapGestureRecognizer::TapGestureRecognizer(View* view, std::function<void()> action)
    : QObject(view), view_(view), action_(std::move(action))
{
    // The touches of the whole window pass by here: a touch lands on the view's deepest
    // subview under the finger, which the view itself never hears of.
    qApp->installEventFilter(this);
}

TapGestureRecognizer::~TapGestureRecognizer()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void TapGestureRecognizer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled)
        tracking_ = false;
}

bool TapGestureRecognizer::takesTouchOn(QWidget* target) const
{
    if (!view_ || !target || (target != view_ && !view_->isAncestorOf(target)))
        return false;
    for (QWidget* w = target; w && w != view_; w = w->parentWidget()) {
        if (auto* control = qobject_cast<Control*>(w); control && control->isEnabled())
            return false;
        if (qobject_cast<TextView*>(w))
            return false;
    }
    return true;
}

bool TapGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    if (!enabled_ || !view_ || !watched->isWidgetType())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF global = mouse->globalPosition();

    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A press that goes on from a subview to its parents is the same touch.
        if (tracking_ && global == start_)
            return false;
        tracking_ = true;
        start_ = global;
        candidate_ = false;
        // The touch is the receiver's, the widget the window picked under the finger. What
        // lies under the point by now may be something else: the window gives the focus
        // before it delivers a press, and an input that takes it may move away (a comment
        // box lifting above the keyboard).
        auto* receiver = static_cast<QWidget*>(watched);
        QWidget* window = view_->window();
        if (window && view_->isVisible() && receiver->window() == window)
            candidate_ = takesTouchOn(receiver);
        return false;
    }
    if (!tracking_)
        return false;
    const QPointF moved = global - start_;
    if (qAbs(moved.x()) > kAllowableMovement || qAbs(moved.y()) > kAllowableMovement)
        candidate_ = false;
    if (type == QEvent::MouseButtonRelease) {
        tracking_ = false;
        if (candidate_) {
            candidate_ = false;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (enabled_ && view_ && action_)
                        action_();
                },
                Qt::QueuedConnection);
        }
    }
    return false;
}

}  // namespace ui
