#include "platform/views/Control.h"

#include <QEvent>

namespace ui {

Control::Control(QWidget* parent) : View(parent) {}

void Control::addTarget(QObject* owner, Action action, ControlEvents events)
{
    targets_.push_back({owner, std::move(action), events});
}

void Control::removeAllTargets()
{
    targets_.clear();
}

void Control::sendActionsForControlEvents(ControlEvents events)
{
    QPointer<Control> self(this);
    const std::vector<Target> snapshot = targets_;
    for (const Target& t : snapshot) {
        if (!(t.events & events))
            continue;
        if (t.owner.expired())
            continue;
        if (t.action)
            t.action(this);
        if (!self)
            return;
    }
}

void Control::changeEvent(QEvent* event)
{
    View::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled() || !userInteractionEnabled());
        stateChanged();
    }
}

void Control::setSelected(bool selected)
{
    selected_ = selected;
    stateChanged();
}

void Control::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    stateChanged();
}

ControlStates Control::state() const
{
    ControlStates s = ControlState::Normal;
    if (highlighted_)
        s |= ControlState::Highlighted;
    if (!isEnabled())
        s |= ControlState::Disabled;
    if (selected_)
        s |= ControlState::Selected;
    return s;
}

}  // namespace ui
