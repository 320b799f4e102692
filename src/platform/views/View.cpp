#include "platform/views/View.h"
#include "platform/views/Hairline.h"

#include "platform/system/Scheduler.h"
#include "platform/text/Keyboard.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>
#include <utility>

namespace ui {

View::View(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

View::View(const Rect& frame, QWidget* parent) : View(parent)
{
    setFrame(frame);
}

View::~View()
{
    // Views detached from this subtree and not taken back go with it.
    const QList<QPointer<View>> kept = std::exchange(kept_, {});
    for (const QPointer<View>& view : kept)
        if (view && view->keeper_ == this && !view->parentWidget())
            delete view.data();
}

void View::setFrame(const Rect& frame)
{
    const bool resized = frame.width != frame_.width || frame.height != frame_.height;
    frame_ = frame;
    setGeometry(frame.toQRect());
    if (resized)
        layoutSubviews();
}

void View::setCenter(Point c)
{
    setFrame({c.x - frame_.width / 2, c.y - frame_.height / 2, frame_.width, frame_.height});
}

View* View::viewWithTag(int tag)
{
    if (tag_ == tag)
        return this;
    for (View* sub : subviews()) {
        if (View* found = sub->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

void View::addSubview(View* view)
{
    if (!view || view == this)
        return;
    if (View* keeper = view->keeper_) {
        keeper->kept_.removeAll(view);
        view->keeper_ = nullptr;
    }
    const bool hidden = view->hidden();
    view->setParent(this);
    view->setGeometry(view->frame_.toQRect());
    view->raise();
    // An explicit hide keeps the view hidden when its new parent is shown later.
    view->setVisible(!hidden);
}

void View::insertSubviewAtIndex(View* view, int index)
{
    addSubview(view);
    const QList<View*> subs = subviews();
    if (index >= 0 && index < subs.size() - 1)
        view->stackUnder(subs.at(index));
}

void View::removeFromSuperview()
{
    QWidget* superview = parentWidget();
    if (!superview)
        return;
    // A held view is its holder's; otherwise the nearest view above that says what becomes
    // of detached views decides.
    View* keeper = nullptr;
    for (QWidget* w = superview; w && holds_ == 0; w = w->parentWidget()) {
        auto* v = qobject_cast<View*>(w);
        if (!v || v->detached_ == Detached::PassedUp)
            continue;
        if (v->detached_ == Detached::Kept)
            keeper = v;
        break;
    }
    // Qt hides a widget that changes parent; the view does not count as hidden on purpose.
    setParent(nullptr);
    if (keeper) {
        keeper->kept_.removeAll(nullptr);
        keeper->kept_.append(this);
        keeper_ = keeper;
        return;
    }
    releaseLater();
}

void View::releaseLater()
{
    if (parentWidget() || keeper_ || holds_ > 0)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!parentWidget() && !keeper_ && holds_ == 0)
                deleteLater();
        },
        Qt::QueuedConnection);
}

void View::removeAllSubviews()
{
    for (View* sub : subviews())
        sub->removeFromSuperview();
}

QList<View*> View::subviews() const
{
    QList<View*> result;
    for (QObject* child : children()) {
        if (auto* v = qobject_cast<View*>(child))
            result << v;
    }
    return result;
}

View* View::superview() const
{
    return qobject_cast<View*>(parentWidget());
}

void View::bringSubviewToFront(View* view)
{
    if (view && view->parentWidget() == this)
        view->raise();
}

void View::sendSubviewToBack(View* view)
{
    if (view && view->parentWidget() == this)
        view->lower();
}

void View::setBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

void View::setCornerRadius(float radius)
{
    cornerRadius_ = radius;
    update();
}

void View::setBorder(float width, const QColor& color)
{
    borderWidth_ = width;
    borderColor_ = color;
    update();
}

void View::setAlpha(float alpha)
{
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha_ >= 1.0f) {
        setGraphicsEffect(nullptr);
    } else {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(alpha_);
    }
}

void View::setUserInteractionEnabled(bool enabled)
{
    interaction_ = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void View::endEditing()
{
    // The input being edited is asked first (its delegate's should-end call runs); the
    // editing ends whatever it answers.
    if (View* responder = Keyboard::firstResponder(); responder && (responder == this || isAncestorOf(responder)))
        Keyboard::resignCurrent(false);
    QWidget* focused = focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clearFocus();
    for (QTextEdit* edit : findChildren<QTextEdit*>())
        edit->clearFocus();
}

void View::animate(double seconds, const std::function<void()>& changes, std::function<void(bool)> completion,
                   QObject* owner)
{
    if (changes)
        changes();
    if (completion)
        after(seconds, [completion] { completion(true); }, owner);
}

void View::paintBackground(QPainter& painter)
{
    if (background_.alpha() == 0 && borderWidth_ <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing, cornerRadius_ > 0);
    const float border = borderWidth_ > 0 ? Hairline::width(borderWidth_, devicePixelRatioF()) : 0;
    const QRectF r = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath path;
    path.addRoundedRect(r, cornerRadius_, cornerRadius_);
    if (background_.alpha() > 0)
        painter.fillPath(path, background_);
    if (borderWidth_ > 0) {
        painter.setPen(QPen(borderColor_, border));
        painter.drawPath(path);
    }
}

void View::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
}

void View::mousePressEvent(QMouseEvent* event)
{
    // A plain view takes the touch, as on the phone: views below it never see it.
    event->accept();
}

}  // namespace ui
