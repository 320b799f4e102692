#include "platform/text/Keyboard.h"

#include "platform/system/NotificationCenter.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"
#include "platform/text/KeyboardView.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"

#include <QRectF>

namespace ui {

namespace {
struct State {
    bool visible = false;
    bool handingOver = false;
    QPointer<View> responder;
    QPointer<KeyboardView> view;  // the drawn keyboard of the window being edited
};

State& state()
{
    static State s;
    return s;
}
}  // namespace

bool Keyboard::isVisible()
{
    return state().visible;
}

Rect Keyboard::frame()
{
    const Rect screen = Screen::main().bounds();
    return {0, screen.height - height, screen.width, height};
}

View* Keyboard::firstResponder()
{
    return state().responder.data();
}

void Keyboard::inputBegan(View* input)
{
    state().responder = input;
    if (!state().visible) {
        state().visible = true;
        post(true);
    }
}

void Keyboard::inputEnded(View* input, bool handingOver)
{
    if (state().responder == input)
        state().responder = nullptr;
    if (!handingOver && !state().handingOver)
        settle();
}

bool Keyboard::resignCurrent(bool handingOver)
{
    View* current = state().responder.data();
    const bool wasHandingOver = state().handingOver;
    state().handingOver = handingOver;
    bool resigned = true;
    if (auto* field = qobject_cast<TextField*>(current))
        resigned = field->resignFirstResponder();
    else if (auto* view = qobject_cast<TextView*>(current))
        resigned = view->resignFirstResponder();
    else
        state().responder = nullptr;
    state().handingOver = wasHandingOver;
    return resigned;
}

bool Keyboard::isTextInputWidget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<TextField*>(w) || qobject_cast<TextView*>(w))
            return true;
        if (qobject_cast<View*>(w))
            return false;
    }
    return false;
}

void Keyboard::settle()
{
    if (!state().responder && state().visible) {
        state().visible = false;
        post(false);
    }
}

KeyboardView* Keyboard::view()
{
    return state().view.data();
}

void Keyboard::reset()
{
    if (state().view)
        state().view->setHidden(true);
    state().responder = nullptr;
    state().visible = false;
    state().handingOver = false;
}

void Keyboard::post(bool show)
{
    if (show) {
        View* responder = state().responder.data();
        auto* window = responder ? qobject_cast<Window*>(responder->window()) : nullptr;
        state().view = KeyboardView::of(window ? window : Window::keyWindow());
    }
    if (state().view)
        state().view->slide(show);
    const Rect up = frame();
    const Rect down{up.x, up.y + up.height, up.width, up.height};
    QVariantMap info;
    info.insert(KeyboardFrameBeginUserInfoKey, (show ? down : up).toQRectF());
    info.insert(KeyboardFrameEndUserInfoKey, (show ? up : down).toQRectF());
    info.insert(KeyboardAnimationDurationUserInfoKey, animationDuration);
    info.insert(KeyboardAnimationCurveUserInfoKey, 7);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(show ? KeyboardWillShowNotification : KeyboardWillHideNotification, {}, info);
    center.post(show ? KeyboardDidShowNotification : KeyboardDidHideNotification, {}, info);
}

}  // namespace ui
