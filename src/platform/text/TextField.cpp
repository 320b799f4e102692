#include "platform/text/TextField.h"

#include "platform/views/Font.h"
#include "platform/system/NotificationCenter.h"
#include "platform/views/TextLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace ui {

namespace {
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

TextField::TextField(QWidget* parent) : Control(parent), TextAttributes(systemFont(17))
{
    init();
}

TextField::TextField(const Rect& frame, QWidget* parent)
    : Control(parent), TextAttributes(systemFont(17))
{
    init();
    setFrame(frame);
}

TextField::~TextField()
{
    edit_->removeEventFilter(this);
    edit_->disconnect(this);
}

void TextField::init()
{
    edit_ = new QLineEdit(this);
    focus_ = std::make_unique<TextInputFocus>(this, edit_, focusHooks());
    edit_->setFrame(false);
    // Focus moves only by touch or by the code, never by Tab or by hiding another field.
    edit_->setFocusPolicy(Qt::ClickFocus);
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->setFont(font());
    edit_->setAlignment(qtAlignment(textAlignment()));
    edit_->installEventFilter(this);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(edit_);
    applyPalette();
    connect(edit_, &QLineEdit::textEdited, this, &TextField::userEdited);
    layoutSubviews();
}

TextInputFocus::Hooks TextField::focusHooks()
{
    TextInputFocus::Hooks hooks;
    hooks.shouldBegin = [this] {
        TextFieldDelegate* d = delegate();
        return isEnabled() && (!d || d->textFieldShouldBeginEditing(this));
    };
    hooks.prepare = [this] {
        if (clearsOnBeginEditing_) {
            lastText_.clear();
            edit_->clear();
        }
    };
    hooks.didBegin = [this] {
        QPointer<TextField> self(this);
        if (TextFieldDelegate* d = delegate())
            d->textFieldDidBeginEditing(this);
        if (self && isFirstResponder())
            sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    };
    hooks.shouldEnd = [this] {
        TextFieldDelegate* d = delegate();
        return !d || d->textFieldShouldEndEditing(this);
    };
    hooks.didEnd = [this] {
        if (TextFieldDelegate* d = delegate())
            d->textFieldDidEndEditing(this);
    };
    hooks.ended = [this] { sendActionsForControlEvents(ControlEvent::EditingDidEnd); };
    return hooks;
}

QString TextField::text() const
{
    return edit_->text();
}

void TextField::setText(const QString& text)
{
    lastText_ = TextLayout::withoutDirectionControls(text);
    edit_->setText(lastText_);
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

void TextField::textAttributeChanged(Attribute attribute)
{
    switch (attribute) {
    case Attribute::Font:
        edit_->setFont(font());
        break;
    case Attribute::Color:
        applyPalette();
        break;
    case Attribute::Alignment:
        edit_->setAlignment(qtAlignment(textAlignment()));
        break;
    }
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
    return delegate_.get();
}

void TextField::setDelegate(TextFieldDelegate* delegate)
{
    delegate_ = delegate;
}

void TextField::applyPalette()
{
    edit_->setPalette(editorPalette(edit_->palette(), textColor(), placeholderColor_));
}

void TextField::layoutSubviews()
{
    if (!edit_)
        return;
    const float inset = borderStyle_ == TextBorderStyle::None ? 0 : (borderStyle_ == TextBorderStyle::RoundedRect ? 7 : 3);
    const Rect b = bounds();
    edit_->setGeometry(Rect{inset, 0, std::max(0.0f, b.width - 2 * inset), b.height}.toQRect());
}

void TextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    if (borderStyle_ == TextBorderStyle::None)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (borderStyle_ == TextBorderStyle::RoundedRect) {
        path.addRoundedRect(r, 5, 5);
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
    return focus_->become();
}

bool TextField::resignFirstResponder()
{
    return focus_->resign();
}

bool TextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || focus_->isChangingFocus())
        return Control::eventFilter(watched, event);
    // A touch makes the field first responder, however the press was delivered.
    if (event->type() == QEvent::MouseButtonPress && !focus_->touched())
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return goes to the delegate and no further.
            key->accept();
            returnPressed();
            return true;
        }
    }
    focus_->editorFocusEvent(event, true);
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
    focus_->shown();
}

void TextField::hideEvent(QHideEvent* event)
{
    Control::hideEvent(event);
    // A field that leaves the screen gives up the keyboard.
    focus_->drop();
}

void TextField::stateChanged()
{
    Control::stateChanged();
    edit_->setEnabled(isEnabled());
    if (!isEnabled())
        focus_->drop();
}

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
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, QVariant::fromValue<QObject*>(this));
}

void TextField::returnPressed()
{
    QPointer<TextField> self(this);
    const bool agreed = delegate() ? delegate()->textFieldShouldReturn(this) : true;
    if (self && agreed)
        sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
}

}  // namespace ui
