#pragma once
#include "platform/views/Geometry.h"

#include <QPointer>
#include <QString>

namespace ui {

class View;
class KeyboardView;
}
class QWidget;
namespace ui {

// Notices posted on the default notification centre when the (simulated) keyboard comes up
// and goes down. The keyboard comes up when a text field or text view becomes first
// responder and goes down when the last one resigns; moving from one field to another
// posts nothing. The notices' userInfo holds the keys below: the frames as QRectF in
// screen points, the duration in seconds as a double.
inline const QString KeyboardWillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
inline const QString KeyboardDidShowNotification = QStringLiteral("UIKeyboardDidShowNotification");
inline const QString KeyboardWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
inline const QString KeyboardDidHideNotification = QStringLiteral("UIKeyboardDidHideNotification");

inline const QString KeyboardFrameBeginUserInfoKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
inline const QString KeyboardFrameEndUserInfoKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
inline const QString KeyboardAnimationDurationUserInfoKey = QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
inline const QString KeyboardAnimationCurveUserInfoKey = QStringLiteral("UIKeyboardAnimationCurveUserInfoKey");

// The keyboard: a 216-point strip at the foot of the main screen that text inputs raise and
// lower, drawn by a KeyboardView of the window while it is up, and the one first responder
// among the inputs.
class Keyboard {
public:
    static constexpr float height = 216;
    static constexpr double animationDuration = 0.25;

    static bool isVisible();
    // Where the keyboard lies while it is up.
    static Rect frame();

    // The text field or text view being edited, or nullptr.
    static View* firstResponder();
    // The drawn keyboard, once it has come up in a window.
    static KeyboardView* view();

    // For text inputs: one became first responder (a previous one has already given up).
    static void inputBegan(View* input);
    // One stopped being first responder. When another input is taking over the keyboard
    // stays up; otherwise it goes down.
    static void inputEnded(View* input, bool handingOver);
    // Asks the current first responder to resign; false when it refuses. With handingOver
    // another input is about to take the keyboard, so it stays up.
    static bool resignCurrent(bool handingOver);
    // True for the editor widget inside a text field or text view.
    static bool isTextInputWidget(QWidget* widget);
    // Lowers the keyboard when no input holds it any more.
    static void settle();

    // Forgets the first responder and lowers the keyboard without notices (tests).
    static void reset();

private:
    static void post(bool show);
};

}  // namespace ui
