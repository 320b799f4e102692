#pragma once
#include "platform/system/WeakRef.h"
#include "platform/views/View.h"

#include <functional>
#include <vector>

namespace ui {

// Control events, with the phone platform's bit values.
namespace ControlEvent {
enum : unsigned {
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
};
}
using ControlEvents = unsigned;

namespace ControlState {
enum : unsigned { Normal = 0, Highlighted = 1u << 0, Disabled = 1u << 1, Selected = 1u << 2 };
}
using ControlStates = unsigned;

// A view that sends actions to targets for control events. An action registered with an
// owner is dropped when the owner goes away.
class Control : public View {
    Q_OBJECT
public:
    using Action = std::function<void(Control* sender)>;
    explicit Control(QWidget* parent = nullptr);

    void addTarget(QObject* owner, Action action, ControlEvents events);
    void removeAllTargets();
    void sendActionsForControlEvents(ControlEvents events);

    // Enabled is QWidget's own state (isEnabled, setEnabled): a disabled control takes no
    // touches, and every way of changing it reaches stateChanged().
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ControlStates state() const;

    // The event a scene's `action` is sent for when the element names none: touch-up-inside,
    // value-changed for controls that hold a value (date picker, segmented control).
    virtual ControlEvents primaryActionEvent() const { return ControlEvent::TouchUpInside; }

protected:
    virtual void stateChanged() { update(); }
    void changeEvent(QEvent* event) override;

private:
    struct Target {
        WeakRef<QObject> owner;
        Action action;
        ControlEvents events;
    };
    std::vector<Target> targets_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace ui
