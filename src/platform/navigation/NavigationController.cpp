#include "platform/navigation/NavigationController.h"

#include "platform/navigation/Screen.h"

namespace ui {

NavigationController::NavigationController(ViewController* root, QObject* parent) : ViewController(parent)
{
    if (root)
        setRootViewController(root);
}

void NavigationController::loadView()
{
    auto* container = new View(Screen::main().bounds());
    container->setBackgroundColor(Qt::white);
    setView(container);
}

void NavigationController::setRootViewController(ViewController* root)
{
    setViewControllers({root}, false);
}

QList<ViewController*> NavigationController::viewControllers() const
{
    QList<ViewController*> result;
    for (const auto& c : stack_)
        if (c)
            result << c.data();
    return result;
}

ViewController* NavigationController::topViewController() const
{
    for (auto it = stack_.crbegin(); it != stack_.crend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

ViewController* NavigationController::visibleViewController() const
{
    ViewController* top = topViewController();
    if (presentedViewController())
        return presentedViewController();
    return top;
}

void NavigationController::show(ViewController* incoming, ViewController* outgoing, bool animated)
{
    View* container = view();
    const bool onScreen = isVisible();
    if (incoming)
        incoming->view();
    if (onScreen) {
        if (outgoing)
            beginAppearance(outgoing, false, animated);
        if (incoming)
            beginAppearance(incoming, true, animated);
    }
    if (incoming) {
        View* v = incoming->view();
        v->setFrame(container->bounds());
        container->addSubview(v);
        v->setHidden(false);
    }
    if (outgoing && outgoing->isViewLoaded())
        outgoing->view()->setHidden(true);
    if (onScreen) {
        if (outgoing)
            endAppearance(outgoing, false, animated);
        if (incoming)
            endAppearance(incoming, true, animated);
    }
}

void NavigationController::release(const QList<ViewController*>& leaving)
{
    for (ViewController* c : leaving)
        if (c)
            c->release();
}

void NavigationController::pushViewController(ViewController* controller, bool animated)
{
    if (!controller)
        return;
    ViewController* outgoing = topViewController();
    controller->setParent(this);
    controller->setParentViewController(this);
    if (!controller->storyboard() && outgoing)
        controller->setStoryboard(outgoing->storyboard());
    stack_.append(controller);
    show(controller, outgoing, animated);
}

ViewController* NavigationController::popViewController(bool animated)
{
    if (viewControllers().size() <= 1)
        return nullptr;
    ViewController* outgoing = topViewController();
    stack_.removeAll(outgoing);
    show(topViewController(), outgoing, animated);
    release({outgoing});
    return outgoing;
}

void NavigationController::popToViewController(ViewController* controller, bool animated)
{
    const QList<ViewController*> all = viewControllers();
    const int index = int(all.indexOf(controller));
    if (index < 0 || index == all.size() - 1)
        return;
    ViewController* outgoing = topViewController();
    const QList<ViewController*> leaving = all.mid(index + 1);
    stack_.clear();
    for (ViewController* c : all.mid(0, index + 1))
        stack_.append(c);
    for (ViewController* c : leaving)
        if (c != outgoing && c->isViewLoaded())
            c->view()->hide();
    show(controller, outgoing, animated);
    release(leaving);
}

void NavigationController::popToRootViewController(bool animated)
{
    const QList<ViewController*> all = viewControllers();
    if (!all.isEmpty())
        popToViewController(all.first(), animated);
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers, bool animated)
{
    ViewController* outgoing = topViewController();
    QList<ViewController*> leaving;
    for (ViewController* c : viewControllers())
        if (!controllers.contains(c))
            leaving << c;
    stack_.clear();
    for (ViewController* c : controllers) {
        if (!c)
            continue;
        c->setParent(this);
        c->setParentViewController(this);
        if (!c->storyboard())
            c->setStoryboard(storyboard());
        stack_.append(c);
        if (c != controllers.last() && c->isViewLoaded())
            c->view()->setHidden(true);
    }
    ViewController* incoming = topViewController();
    if (incoming != outgoing)
        show(incoming, leaving.contains(outgoing) ? outgoing : outgoing, animated);
    release(leaving);
}

}  // namespace ui
