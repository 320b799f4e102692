#include "platform/text/TextInputFocus.h"

#include "platform/text/Keyboard.h"
#include "platform/views/View.h"

#include <QApplication>
#include <QFocusEvent>

namespace ui {

namespace {
// Lowers the keyboard after the events now under way, when no input has taken it by then.
void settleLater()
{
    QMetaObject::invokeMethod(qApp, [] { Keyboard::settle(); }, Qt::QueuedConnection);
}
}  // namespace

TextInputFocus::TextInputFocus(View* input, QWidget* editor, Hooks hooks)
    : input_(input), editor_(editor), hooks_(std::move(hooks))
{
}

TextInputFocus::~TextInputFocus()
{
    if (responder_) {
        responder_ = false;
        Keyboard::inputEnded(input_, true);
        settleLater();
    }
}

bool TextInputFocus::become()
{
    if (responder_)
        return true;
    return begin();
}

bool TextInputFocus::resign()
{
    if (!responder_)
        return true;
    QPointer<View> self(input_);
    if (!hooks_.shouldEnd())
        return false;
    if (self && responder_)
        end(false);
    return true;
}

bool TextInputFocus::touched()
{
    return responder_ || begin();
}

void TextInputFocus::drop()
{
    if (responder_)
        end(false);
}

bool TextInputFocus::begin()
{
    QPointer<View> self(input_);
    if (!hooks_.shouldBegin() || !self)
        return false;
    View* previous = Keyboard::firstResponder();
    if (previous && previous != input_ && !Keyboard::resignCurrent(true))
        return false;
    if (!self)
        return false;
    responder_ = true;
    if (hooks_.prepare)
        hooks_.prepare();
    if (!editor_->hasFocus()) {
        changingFocus_ = true;
        if (QWidget* w = input_->window(); w && !w->isActiveWindow())
            w->activateWindow();
        editor_->setFocus(Qt::OtherFocusReason);
        changingFocus_ = false;
    }
    hooks_.didBegin();
    if (!self || !responder_)
        return self && responder_;
    Keyboard::inputBegan(input_);
    return true;
}

void TextInputFocus::end(bool handingOver)
{
    responder_ = false;
    setEditorFocus(false);
    QPointer<View> self(input_);
    hooks_.didEnd();
    if (!self) {
        Keyboard::settle();
        return;
    }
    if (hooks_.ended)
        hooks_.ended();
    // The targets may have deleted the input: only what is on the stack from here on.
    Keyboard::inputEnded(self, handingOver);
}

void TextInputFocus::setEditorFocus(bool focus)
{
    changingFocus_ = true;
    if (focus)
        editor_->setFocus(Qt::OtherFocusReason);
    else
        editor_->clearFocus();
    changingFocus_ = false;
}

void TextInputFocus::editorFocusEvent(QEvent* event, bool mayBegin)
{
    if (event->type() == QEvent::FocusIn && !responder_) {
        // A touch put the caret in the editor.
        if (mayBegin && !begin()) {
            setEditorFocus(false);
            Keyboard::settle();
        }
    } else if (event->type() == QEvent::FocusOut && responder_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The window losing activation or a popup does not end editing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const bool handingOver = Keyboard::isTextInputWidget(QApplication::focusWidget());
            end(handingOver);
            if (handingOver)
                settleLater();
        }
    }
}

void TextInputFocus::shown()
{
    if (responder_ && !editor_->hasFocus())
        setEditorFocus(true);
}

QPalette editorPalette(QPalette palette, const QColor& text, const QColor& placeholder)
{
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
        if (placeholder.isValid())
            palette.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    return palette;
}

}  // namespace ui
