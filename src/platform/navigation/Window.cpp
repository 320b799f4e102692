#include "platform/navigation/Window.h"

#include "platform/data/Bundle.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/StatusBar.h"
#include "platform/navigation/ViewController.h"

#include <QChildEvent>

namespace ui {

namespace {
QPointer<Window>& keySlot()
{
    static QPointer<Window> window;
    return window;
}
}  // namespace

Window::Window() : View(Screen::main().bounds())
{
    setBackgroundColor(Qt::white);
    setFixedSize(frame().toQRect().size());
    setWindowTitle(Bundle::main().infoDictionary().value(QStringLiteral("CFBundleName")).toString());
    if (!keySlot())
        keySlot() = this;
    addOverlay(new StatusBar(this));
}

Window::~Window()
{
    if (root_ && !root_->parent())
        delete root_.data();
}

ViewController* Window::rootViewController() const
{
    return root_.data();
}

Window* Window::keyWindow()
{
    return keySlot().data();
}

void Window::makeKeyAndVisible()
{
    keySlot() = this;
    QWidget::show();
}

void Window::fitToScreen()
{
    const Rect bounds = Screen::main().bounds();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFrame(bounds);
    setFixedSize(bounds.toQRect().size());
    if (StatusBar* bar = StatusBar::of(this))
        bar->setFrame(Rect{0, 0, bounds.width, StatusBar::kHeight});
}

void Window::setRootViewController(ViewController* controller)
{
    ViewController* old = root_;
    if (old == controller)
        return;
    if (old)
        ViewController::beginAppearance(old, false, false);
    if (controller)
        ViewController::beginAppearance(controller, true, false);
    root_ = controller;
    if (controller) {
        View* v = controller->view();
        v->setFrame(bounds());
        addSubview(v);
        v->lower();
    }
    if (old) {
        if (old->isViewLoaded())
            old->view()->hide();
        ViewController::endAppearance(old, false, false);
    }
    if (controller)
        ViewController::endAppearance(controller, true, false);
    // Whatever the old root presented goes with it.
    if (old)
        old->release();
    raiseOverlays();
    StatusBar::setNeedsAppearanceUpdate(this);
}

void Window::addPresentedView(View* view)
{
    addSubview(view);
    raiseOverlays();
}

void Window::addOverlay(View* view)
{
    overlays_.append(view);
    addSubview(view);
    view->raise();
}

void Window::raiseOverlays()
{
    overlays_.removeAll(nullptr);
    for (const auto& overlay : overlays_)
        if (overlay && overlay->parentWidget() == this)
            overlay->raise();
}

void Window::childEvent(QChildEvent* event)
{
    View::childEvent(event);
}

}  // namespace ui
