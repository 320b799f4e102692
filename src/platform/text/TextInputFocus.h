#pragma once
#include <QColor>
#include <QPalette>
#include <QPointer>
#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace ui {

class View;

// The first-responder half of a text input (TextField, TextView): whether it holds the
// keyboard, taking and giving up the editor's focus, and telling ui::Keyboard. The input
// owns one and hands it the calls that differ between kinds of input.
//
// Every hook may delete the input (and with it this object); the helper checks for that
// before it goes on.
class TextInputFocus {
public:
    struct Hooks {
        // May the input take the keyboard now (enabled or editable, and the delegate agrees)?
        std::function<bool()> shouldBegin;
        // Optional: runs once the input counts as first responder, before the editor gets
        // the caret.
        std::function<void()> prepare;
        // The input took the keyboard: tell the delegate (and the targets).
        std::function<void()> didBegin;
        // May it give the keyboard up (the delegate agrees)?
        std::function<bool()> shouldEnd;
        // It gave the keyboard up: tell the delegate. Then, unless that deleted the input,
        // the optional ended (the targets).
        std::function<void()> didEnd;
        std::function<void()> ended;
    };

    TextInputFocus(View* input, QWidget* editor, Hooks hooks);
    // An input that goes away holding the keyboard hands it over; observers may be going
    // away with it, so the keyboard settles once the dust has settled.
    ~TextInputFocus();
    TextInputFocus(const TextInputFocus&) = delete;
    TextInputFocus& operator=(const TextInputFocus&) = delete;

    bool isResponder() const { return responder_; }
    // True while the helper moves the editor's focus itself: the focus events that causes
    // are not the user's.
    bool isChangingFocus() const { return changingFocus_; }

    bool become();
    bool resign();
    // A touch on the editor: the input takes the keyboard unless it already has it. False
    // when it may not (the touch should go no further).
    bool touched();
    // Ends editing without asking the delegate, when the input holds the keyboard (it left
    // the screen or can no longer be edited).
    void drop();

    // Focus arriving at or leaving the editor. The caret put in by a touch begins editing
    // when mayBegin; focus taken away ends it unless the window merely lost activation.
    void editorFocusEvent(QEvent* event, bool mayBegin);
    // The input came on screen: one made first responder while its screen loaded gets the caret.
    void shown();

private:
    bool begin();
    void end(bool handingOver);
    void setEditorFocus(bool focus);

    View* input_;
    QWidget* editor_;
    Hooks hooks_;
    bool responder_ = false;
    bool changingFocus_ = false;
};

// An editor's palette for a text input: the text colour on a transparent background, and the
// placeholder's colour when one is given.
QPalette editorPalette(QPalette palette, const QColor& text, const QColor& placeholder = QColor());

}  // namespace ui
