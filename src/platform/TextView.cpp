#include "platform/TextView.h"

#include "platform/Font.h"
#include "platform/Keyboard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace ui {

TextView::TextView(QWidget* parent) : View(parent)
{
    init();
}

TextView::TextView(const Rect& frame, QWidget* parent) : View(parent)
{
    init();
    setFrame(frame);
}

TextView::~TextView()
{
    edit_->removeEventFilter(this);
    edit_->viewport()->removeEventFilter(this);
    edit_->disconnect(this);
    if (responder_) {
        responder_ = false;
        Keyboard::inputEnded(this, true);
        QMetaObject::invokeMethod(qApp, [] { Keyboard::settle(); }, Qt::QueuedConnection);
    }
}

void TextView::init()
{
    setBackgroundColor(Qt::white);
    font_ = systemFont(12);
    edit_ = new QTextEdit(this);
    edit_->setAcceptRichText(false);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->setFocusPolicy(Qt::ClickFocus);
    edit_->setTabChangesFocus(false);
    edit_->setFont(font_);
    edit_->document()->setDocumentMargin(4);
    edit_->viewport()->setAutoFillBackground(false);
    edit_->installEventFilter(this);
    edit_->viewport()->installEventFilter(this);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(edit_);
    applyPalette();
    connect(edit_, &QTextEdit::textChanged, this, &TextView::userChanged);
    layoutSubviews();
}

QString TextView::text() const
{
    return edit_->toPlainText();
}

void TextView::setText(const QString& text)
{
    settingText_ = true;
    edit_->setPlainText(text);
    applyAlignment();
    settingText_ = false;
}

void TextView::setFont(const QFont& font)
{
    font_ = font;
    edit_->setFont(font);
    edit_->document()->setDefaultFont(font);
}

void TextView::setFontSize(float size, bool bold)
{
    setFont(systemFont(size, bold));
}

void TextView::setTextColor(const QColor& color)
{
    textColor_ = color;
    applyPalette();
}

void TextView::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    settingText_ = true;
    applyAlignment();
    settingText_ = false;
}

void TextView::applyAlignment()
{
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment_ == TextAlignment::Center)
        a = Qt::AlignHCenter;
    else if (alignment_ == TextAlignment::Right)
        a = Qt::AlignRight;
    QTextOption option = edit_->document()->defaultTextOption();
    option.setAlignment(a);
    edit_->document()->setDefaultTextOption(option);
}

void TextView::setEditable(bool editable)
{
    editable_ = editable;
    applyInteraction();
    if (!editable && responder_)
        endEditing(false);
}

void TextView::setSelectable(bool selectable)
{
    selectable_ = selectable;
    applyInteraction();
}

void TextView::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
}

void TextView::applyInteraction()
{
    edit_->setReadOnly(!editable_);
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    if (editable_)
        flags = Qt::TextEditorInteraction;
    else if (selectable_)
        flags = Qt::TextSelectableByMouse;
    edit_->setTextInteractionFlags(flags);
}

void TextView::applyPalette()
{
    QPalette p = edit_->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, textColor_);
        p.setColor(group, QPalette::Base, Qt::transparent);
        p.setColor(group, QPalette::Window, Qt::transparent);
    }
    edit_->setPalette(p);
    edit_->viewport()->setPalette(p);
}

TextViewDelegate* TextView::delegate() const
{
    return delegateGuarded_ && !delegateGuard_ ? nullptr : delegate_;
}

void TextView::setDelegate(TextViewDelegate* delegate)
{
    delegate_ = delegate;
    QObject* object = dynamic_cast<QObject*>(delegate);
    delegateGuard_ = object;
    delegateGuarded_ = object != nullptr;
}

void TextView::layoutSubviews()
{
    if (edit_)
        edit_->setGeometry(bounds().toQRect());
}

bool TextView::becomeFirstResponder()
{
    if (responder_)
        return true;
    return beginEditing();
}

bool TextView::resignFirstResponder()
{
    if (!responder_)
        return true;
    QPointer<TextView> self(this);
    if (TextViewDelegate* d = delegate(); d && !d->textViewShouldEndEditing(this))
        return false;
    if (self && responder_)
        endEditing(false);
    return true;
}

bool TextView::beginEditing()
{
    if (!editable_)
        return false;
    QPointer<TextView> self(this);
    if (TextViewDelegate* d = delegate(); d && !d->textViewShouldBeginEditing(this))
        return false;
    if (!self)
        return false;
    View* previous = Keyboard::firstResponder();
    if (previous && previous != this && !Keyboard::resignCurrent(true))
        return false;
    if (!self)
        return false;
    responder_ = true;
    if (!edit_->hasFocus()) {
        changingFocus_ = true;
        if (QWidget* w = window(); w && !w->isActiveWindow())
            w->activateWindow();
        edit_->setFocus(Qt::OtherFocusReason);
        changingFocus_ = false;
    }
    if (TextViewDelegate* d = delegate())
        d->textViewDidBeginEditing(this);
    if (!self || !responder_)
        return self && responder_;
    Keyboard::inputBegan(this);
    return true;
}

void TextView::endEditing(bool handingOver)
{
    responder_ = false;
    changingFocus_ = true;
    edit_->clearFocus();
    changingFocus_ = false;
    QPointer<TextView> self(this);
    if (TextViewDelegate* d = delegate())
        d->textViewDidEndEditing(this);
    if (!self) {
        Keyboard::settle();
        return;
    }
    Keyboard::inputEnded(this, handingOver);
}

bool TextView::eventFilter(QObject* watched, QEvent* event)
{
    if (changingFocus_)
        return View::eventFilter(watched, event);
    if (watched == edit_->viewport()) {
        // A touch makes an editable box first responder, however the press was delivered.
        if (event->type() == QEvent::MouseButtonPress && editable_ && !responder_ && !beginEditing())
            return true;
        return View::eventFilter(watched, event);
    }
    if (watched != edit_)
        return View::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && !responder_) {
        // A touch put the caret in the box; a box that cannot be edited only shows it.
        if (editable_ && !beginEditing()) {
            changingFocus_ = true;
            edit_->clearFocus();
            changingFocus_ = false;
            Keyboard::settle();
        }
    } else if (event->type() == QEvent::FocusOut && responder_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const bool handingOver = Keyboard::isTextInputWidget(QApplication::focusWidget());
            endEditing(handingOver);
            if (handingOver)
                QMetaObject::invokeMethod(qApp, [] { Keyboard::settle(); }, Qt::QueuedConnection);
        }
    }
    return View::eventFilter(watched, event);
}

void TextView::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    // Made first responder before it was on screen (while its screen loaded): the caret
    // comes with it.
    if (responder_ && !edit_->hasFocus()) {
        changingFocus_ = true;
        edit_->setFocus(Qt::OtherFocusReason);
        changingFocus_ = false;
    }
}

void TextView::hideEvent(QHideEvent* event)
{
    View::hideEvent(event);
    if (responder_)
        endEditing(false);
}

void TextView::userChanged()
{
    if (settingText_)
        return;
    if (TextViewDelegate* d = delegate())
        d->textViewDidChange(this);
}

}  // namespace ui
