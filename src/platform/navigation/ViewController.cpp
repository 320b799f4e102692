#include "platform/navigation/ViewController.h"

#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/StatusBar.h"
#include "platform/scenes/Storyboard.h"
#include "platform/navigation/Window.h"
#include "platform/views/ViewPrivate.h"

#include <QDebug>

namespace ui {

void OutletOwner::bindOutlet(const QString& name, View* view)
{
    outlets_.insert(name, view);
    outletBound(name, view);
}

View* OutletOwner::outlet(const QString& name) const
{
    return outlets_.value(name).data();
}

void OutletOwner::registerAction(const QString& name, ActionHandler handler)
{
    actions_.insert(name, std::move(handler));
}

bool OutletOwner::performAction(const QString& name, View* sender)
{
    auto it = actions_.find(name);
    if (it == actions_.end())
        return false;
    ActionHandler handler = it.value();
    handler(sender);
    return true;
}

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController()
{
    delete view_.data();
}

void ViewController::release()
{
    if (view_) {
        view_->hide();
        view_->setParent(nullptr);
    }
    deleteLater();
}

View* ViewController::view()
{
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_)
            setView(new View(Screen::main().bounds()));
        loading_ = false;
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(View* view)
{
    view_ = view;
    if (view)
        ViewPrivate::keepDetachedViews(view);
}

void ViewController::loadView()
{
    if (viewFactory_) {
        setView(viewFactory_(this));
        return;
    }
    auto* view = new View(Screen::main().bounds());
    view->setBackgroundColor(Qt::white);
    setView(view);
}

NavigationController* ViewController::navigationController() const
{
    for (ViewController* p = parentController_; p; p = p->parentViewController()) {
        if (auto* nav = qobject_cast<NavigationController*>(p))
            return nav;
    }
    return nullptr;
}

void ViewController::beginAppearance(ViewController* controller, bool appearing, bool animated)
{
    for (ViewController* c = controller; c; c = c->childForAppearance()) {
        c->view();
        if (appearing)
            c->viewWillAppear(animated);
        else
            c->viewWillDisappear(animated);
    }
}

void ViewController::endAppearance(ViewController* controller, bool appearing, bool animated)
{
    for (ViewController* c = controller; c; c = c->childForAppearance()) {
        c->visible_ = appearing;
        if (appearing)
            c->viewDidAppear(animated);
        else
            c->viewDidDisappear(animated);
    }    // The status bar follows whichever screen is now on top.
    StatusBar::setNeedsAppearanceUpdate(Window::keyWindow());
}

void ViewController::presentViewController(ViewController* controller, bool animated, std::function<void()> completion)
{
    if (!controller)
        return;
    ViewController* host = this;
    while (host->presented_)
        host = host->presented_;
    Window* window = Window::keyWindow();
    host->presented_ = controller;
    controller->presenting_ = host;
    if (!controller->parent())
        controller->setParent(host);
    View* v = controller->view();
    v->setFrame(Screen::main().bounds());
    beginAppearance(controller, true, animated);
    beginAppearance(host, false, animated);
    if (window)
        window->addPresentedView(v);
    endAppearance(host, false, animated);
    endAppearance(controller, true, animated);
    if (completion)
        completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // Dismissing a screen that presents another closes the presented one; a presented
    // screen (or one inside a presented stack) closes itself.
    ViewController* target = presented_;
    if (!target) {
        ViewController* self = this;
        while (self && !self->presenting_ && self->parentController_)
            self = self->parentController_;
        target = self && self->presenting_ ? self : nullptr;
    }
    if (!target) {
        if (completion)
            completion();
        return;
    }
    // Anything the target itself presents goes first.
    if (target->presented_)
        target->presented_->dismissViewController(false);
    ViewController* host = target->presenting_;
    beginAppearance(target, false, animated);
    if (host)
        beginAppearance(host, true, animated);
    if (target->view_)
        target->view_->hide();
    if (host)
        host->presented_ = nullptr;
    target->presenting_ = nullptr;
    endAppearance(target, false, animated);
    if (host)
        endAppearance(host, true, animated);
    target->release();
    if (completion)
        completion();
}

void ViewController::performSegue(const QString& identifier, QObject* sender)
{
    if (!storyboard_) {
        qWarning("performSegue %s: the screen has no storyboard", qPrintable(identifier));
        return;
    }
    storyboard_->performSegue(this, identifier, sender);
}

}  // namespace ui
