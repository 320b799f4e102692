/*
 * Wraps a frameless QLineEdit child inside a Control, laying it out within the border inset,
 * styling it through its palette and drawing the border itself. Editing state lives in responder_,
 * set only by beginEditing and cleared by endEditing or the destructor. Those run from
 * becomeFirstResponder/resignFirstResponder, from presses and focus changes seen by the event
 * filter on the line edit, and from hiding or disabling. Each transition consults the delegate,
 * sends control events and reports to Keyboard, checking a QPointer afterwards because callbacks
 * may delete the field. lastText_ mirrors the accepted text so user edits can be diffed into a
 * range for the delegate.
 */
#include "platform/TextField.h"

#include "platform/Font.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace ui {

namespace {
// Left and any value outside the listed cases fall through to left alignment; every result is
// vertically centred.
Qt::Alignment qtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

TextField::TextField(QWidget* parent) : Control(parent)
{
    init();
}

TextField::TextField(const Rect& frame, QWidget* parent) : Control(parent)
{
    init();
    setFrame(frame);
}

TextField::~TextField()
{
    // Detached first so the line edit, destroyed later as a child, sends no more events or signals
    // into this half-destroyed field.
    edit_->removeEventFilter(this);
    edit_->disconnect(this);
    // Cleared before calling Keyboard so nothing re-entered from there sees the field as still
    // editing.
    if (responder_) {
        // Observers may be going away with this field: tell them once the dust settles.
        responder_ = false;
        Keyboard::inputEnded(this, true);
        QMetaObject::invokeMethod(qApp, [] { Keyboard::settle(); }, Qt::QueuedConnection);
    }
}

void TextField::init()
{
    font_ = systemFont(17);
    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    // Focus moves only by touch or by the code, never by Tab or by hiding another field.
    edit_->setFocusPolicy(Qt::ClickFocus);
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->setFont(font_);
    edit_->setAlignment(qtAlignment(alignment_));
    edit_->installEventFilter(this);
    setFocusPolicy(Qt::ClickFocus);
    // Focus given to the field lands on the line edit, where the event filter sees it.
    setFocusProxy(edit_);
    applyPalette();
    // textEdited fires only for user edits, not for setText, so programmatic changes bypass the
    // delegate check and change notification.
    connect(edit_, &QLineEdit::textEdited, this, &TextField::userEdited);
    layoutSubviews();
}

QString TextField::text() const
{
    return edit_->text();
}

void TextField::setText(const QString& text)
{
    // Keeping lastText_ in step with programmatic text lets the next user edit be diffed against
    // what is actually shown.
    lastText_ = text;
    edit_->setText(text);
}

QString TextField::placeholder() const
{
    return edit_->placeholderText();
}

void TextField::setPlaceholder(const QString& placeholder)
{
    edit_->setPlaceholderText(placeholder);
}

void TextField::setPlaceholderColor(const QColor& color)
{
    placeholderColor_ = color;
    applyPalette();
}

void TextField::setFont(const QFont& font)
{
    font_ = font;
    edit_->setFont(font);
}

void TextField::setFontSize(float size, bool bold)
{
    setFont(systemFont(size, bold));
}

void TextField::setTextColor(const QColor& color)
{
    textColor_ = color;
    applyPalette();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    edit_->setAlignment(qtAlignment(alignment));
}

void TextField::setSecureTextEntry(bool secure)
{
    secure_ = secure;
    edit_->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    borderStyle_ = style;
    layoutSubviews();
    update();
}

TextFieldDelegate* TextField::delegate() const
{
    // A delegate that is a QObject is tracked by a guard, so once it is destroyed this returns
    // nullptr; a non-QObject delegate is returned as stored.
    return delegateGuarded_ && !delegateGuard_ ? nullptr : delegate_;
}

void TextField::setDelegate(TextFieldDelegate* delegate)
{
    delegate_ = delegate;
    QObject* object = dynamic_cast<QObject*>(delegate);
    delegateGuard_ = object;
    delegateGuarded_ = object != nullptr;
}

void TextField::applyPalette()
{
    QPalette p = edit_->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, textColor_);
        p.setColor(group, QPalette::Base, Qt::transparent);
        p.setColor(group, QPalette::Window, Qt::transparent);
        p.setColor(group, QPalette::PlaceholderText, placeholderColor_);
    }
    edit_->setPalette(p);
}

void TextField::layoutSubviews()
{
    if (!edit_)
        return;
    // Example: RoundedRect with bounds 100 wide gives the line edit x = 7 and width 86; the width
    // never goes below zero.
    const float inset = borderStyle_ == TextBorderStyle::None ? 0 : (borderStyle_ == TextBorderStyle::RoundedRect ? 7 : 3);
    const Rect b = bounds();
    edit_->setGeometry(Rect{inset, 0, std::max(0.0f, b.width - 2 * inset), b.height}.toQRect());
}

void TextField::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintBackground(painter);
    if (borderStyle_ == TextBorderStyle::None)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // Half-pixel inset keeps the 1-pixel antialiased stroke inside the widget and sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (borderStyle_ == TextBorderStyle::RoundedRect) {
        path.addRoundedRect(r, 5, 5);
        // A fully transparent background gets a white fill inside the rounded border.
        if (backgroundColor().alpha() == 0)
            painter.fillPath(path, Qt::white);
        painter.setPen(QPen(QColor(204, 204, 204), 1));
    } else {
        path.addRect(r);
        painter.setPen(QPen(borderStyle_ == TextBorderStyle::Line ? Qt::black : QColor(160, 160, 160), 1));
    }
    painter.drawPath(path);
}

bool TextField::becomeFirstResponder()
{
    if (responder_)
        return true;
    return beginEditing();
}

bool TextField::resignFirstResponder()
{
    if (!responder_)
        return true;
    // The delegate may delete the field, or end editing itself, from its callback; endEditing runs
    // only if neither happened.
    QPointer<TextField> self(this);
    if (TextFieldDelegate* d = delegate(); d && !d->textFieldShouldEndEditing(this))
        return false;
    if (self && responder_)
        endEditing(false);
    return true;
}

bool TextField::beginEditing()
{
    if (!isEnabled())
        return false;
    QPointer<TextField> self(this);
    if (TextFieldDelegate* d = delegate(); d && !d->textFieldShouldBeginEditing(this))
        return false;
    if (!self)
        return false;
    // Another view holding the keyboard must give it up first; if it refuses, this field does not
    // start editing.
    View* previous = Keyboard::firstResponder();
    if (previous && previous != this && !Keyboard::resignCurrent(true))
        return false;
    if (!self)
        return false;
    responder_ = true;
    if (clearsOnBeginEditing_) {
        lastText_.clear();
        edit_->clear();
    }
    if (!edit_->hasFocus()) {
        // Marks the focus change as self-made so the event filter does not run beginEditing again
        // on the resulting FocusIn.
        changingFocus_ = true;
        if (QWidget* w = window(); w && !w->isActiveWindow())
            w->activateWindow();
        edit_->setFocus(Qt::OtherFocusReason);
        changingFocus_ = false;
    }
    if (TextFieldDelegate* d = delegate())
        d->textFieldDidBeginEditing(this);
    // The delegate or an action target may have deleted the field or ended editing; the result
    // then reflects the current state, and Keyboard is not told editing began.
    if (!self || !responder_)
        return self && responder_;
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    if (!self || !responder_)
        return self && responder_;
    Keyboard::inputBegan(this);
    return true;
}

void TextField::endEditing(bool handingOver)
{
    // Cleared before focus is dropped, so the FocusOut that clearFocus triggers is not taken as
    // another end of editing.
    responder_ = false;
    changingFocus_ = true;
    edit_->clearFocus();
    changingFocus_ = false;
    QPointer<TextField> self(this);
    if (TextFieldDelegate* d = delegate())
        d->textFieldDidEndEditing(this);
    // If the delegate deleted the field, the control event and inputEnded are skipped and only
    // Keyboard::settle runs.
    if (!self) {
        Keyboard::settle();
        return;
    }
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
    Keyboard::inputEnded(self, handingOver);
}

bool TextField::eventFilter(QObject* watched, QEvent* event)
{
    // Events on other objects, and focus changes the field makes itself, skip the handling below.
    if (watched != edit_ || changingFocus_)
        return Control::eventFilter(watched, event);
    // If the field refuses to begin editing, the press is swallowed so the line edit never places
    // the caret.
    if (event->type() == QEvent::MouseButtonPress && !responder_) {
        // A touch makes the field first responder, however the press was delivered.
        if (!beginEditing())
            return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return goes to the delegate and no further.
            key->accept();
            returnPressed();
            return true;
        }
    }
    // Focus the field declines is taken straight back, so the line edit never shows a caret while
    // responder_ is false.
    if (event->type() == QEvent::FocusIn && !responder_) {
        // A touch put the caret in the field.
        if (!beginEditing()) {
            changingFocus_ = true;
            edit_->clearFocus();
            changingFocus_ = false;
            Keyboard::settle();
        }
    } else if (event->type() == QEvent::FocusOut && responder_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The window losing activation or a popup does not end editing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Editing handed to another text input keeps that state for Keyboard; settling is
            // deferred until the new widget has its focus.
            const bool handingOver = Keyboard::isTextInputWidget(QApplication::focusWidget());
            endEditing(handingOver);
            if (handingOver)
                QMetaObject::invokeMethod(qApp, [] { Keyboard::settle(); }, Qt::QueuedConnection);
        }
    }
    return Control::eventFilter(watched, event);
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    // Keys sent to the field go to its line edit; one the line edit passes back up goes on
    // to the field's parents.
    if (forwardingKey_) {
        event->ignore();
        return;
    }
    forwardingKey_ = true;
    QCoreApplication::sendEvent(edit_, event);
    forwardingKey_ = false;
}

void TextField::showEvent(QShowEvent* event)
{
    Control::showEvent(event);
    // Made first responder before it was on screen (while its screen loaded): the caret
    // comes with it.
    if (responder_ && !edit_->hasFocus()) {
        changingFocus_ = true;
        edit_->setFocus(Qt::OtherFocusReason);
        changingFocus_ = false;
    }
}

void TextField::hideEvent(QHideEvent* event)
{
    Control::hideEvent(event);
    // A field that leaves the screen gives up the keyboard.
    if (responder_)
        endEditing(false);
}

void TextField::stateChanged()
{
    Control::stateChanged();
    edit_->setEnabled(isEnabled());
    // Disabling while editing ends editing without a handover.
    if (!isEnabled() && responder_)
        endEditing(false);
}

// The edit is reduced to one replaced range. Example: lastText_ "abc" and text "abXc" give prefix
// 2 and suffix 1, so the delegate is asked to replace 0 characters at 2 with "X". On refusal the
// old text is restored with signals blocked and the cursor is put after the range, here at 2.
void TextField::userEdited(const QString& text)
{
    QPointer<TextField> self(this);
    if (TextFieldDelegate* d = delegate()) {
        int prefix = 0;
        const int oldSize = int(lastText_.size());
        const int newSize = int(text.size());
        while (prefix < oldSize && prefix < newSize && lastText_[prefix] == text[prefix])
            ++prefix;
        int suffix = 0;
        // The suffix is bounded by the length left after the prefix on both sides, so the two
        // matches never overlap.
        while (suffix < oldSize - prefix && suffix < newSize - prefix
               && lastText_[oldSize - 1 - suffix] == text[newSize - 1 - suffix])
            ++suffix;
        const QString replacement = text.mid(prefix, newSize - prefix - suffix);
        if (!d->shouldChangeCharactersInRange(this, prefix, oldSize - prefix - suffix, replacement)) {
            if (!self)
                return;
            const QSignalBlocker blocker(edit_);
            edit_->setText(lastText_);
            edit_->setCursorPosition(prefix + (oldSize - prefix - suffix));
            return;
        }
        if (!self)
            return;
    }
    lastText_ = text;
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    if (!self)
        return;
    // Posted only after the action targets ran and the field survived them.
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, QVariant::fromValue<QObject*>(this));
}

void TextField::returnPressed()
{
    QPointer<TextField> self(this);
    // Without a delegate, Return always sends EditingDidEndOnExit; it is also skipped if the
    // delegate deleted the field.
    const bool agreed = delegate() ? delegate()->textFieldShouldReturn(this) : true;
    if (self && agreed)
        sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
}

}  // namespace ui
