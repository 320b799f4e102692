#include "platform/text/TextView.h"

#include "platform/lists/AreaDragScroller.h"
#include "platform/views/Font.h"
#include "platform/views/TextLayout.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace ui {

TextView::TextView(QWidget* parent) : View(parent), TextAttributes(systemFont(12))
{
    init();
}

TextView::TextView(const Rect& frame, QWidget* parent) : View(parent), TextAttributes(systemFont(12))
{
    init();
    setFrame(frame);
}

TextView::~TextView()
{
    edit_->removeEventFilter(this);
    edit_->viewport()->removeEventFilter(this);
    edit_->disconnect(this);
}

void TextView::init()
{
    setBackgroundColor(Qt::white);
    edit_ = new QTextEdit(this);
    focus_ = std::make_unique<TextInputFocus>(this, edit_, focusHooks());
    edit_->setAcceptRichText(false);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->setFocusPolicy(Qt::ClickFocus);
    edit_->setTabChangesFocus(false);
    edit_->setFont(font());
    edit_->document()->setDocumentMargin(4);
    edit_->viewport()->setAutoFillBackground(false);
    edit_->installEventFilter(this);
    edit_->viewport()->installEventFilter(this);
    dragScroller_ = new AreaDragScroller(edit_, this);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(edit_);
    applyPalette();
    connect(edit_, &QTextEdit::textChanged, this, &TextView::userChanged);
    layoutSubviews();
}

TextInputFocus::Hooks TextView::focusHooks()
{
    TextInputFocus::Hooks hooks;
    hooks.shouldBegin = [this] {
        TextViewDelegate* d = delegate();
        return editable_ && (!d || d->textViewShouldBeginEditing(this));
    };
    hooks.didBegin = [this] {
        if (TextViewDelegate* d = delegate())
            d->textViewDidBeginEditing(this);
    };
    hooks.shouldEnd = [this] {
        TextViewDelegate* d = delegate();
        return !d || d->textViewShouldEndEditing(this);
    };
    hooks.didEnd = [this] {
        if (TextViewDelegate* d = delegate())
            d->textViewDidEndEditing(this);
    };
    return hooks;
}

QString TextView::text() const
{
    return edit_->toPlainText();
}

void TextView::setText(const QString& text)
{
    settingText_ = true;
    edit_->setPlainText(TextLayout::withoutDirectionControls(text));
    applyAlignment();
    settingText_ = false;
}

void TextView::textAttributeChanged(Attribute attribute)
{
    switch (attribute) {
    case Attribute::Font:
        edit_->setFont(font());
        edit_->document()->setDefaultFont(font());
        break;
    case Attribute::Color:
        applyPalette();
        break;
    case Attribute::Alignment:
        settingText_ = true;
        applyAlignment();
        settingText_ = false;
        break;
    }
}

void TextView::applyAlignment()
{
    Qt::Alignment a = Qt::AlignLeft;
    if (textAlignment() == TextAlignment::Center)
        a = Qt::AlignHCenter;
    else if (textAlignment() == TextAlignment::Right)
        a = Qt::AlignRight;
    QTextOption option = edit_->document()->defaultTextOption();
    option.setAlignment(a);
    edit_->document()->setDefaultTextOption(option);
}

void TextView::setEditable(bool editable)
{
    editable_ = editable;
    applyInteraction();
    if (!editable)
        focus_->drop();
}

void TextView::setSelectable(bool selectable)
{
    selectable_ = selectable;
    applyInteraction();
}

void TextView::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
    dragScroller_->setScrollEnabled(enabled);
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
    const QPalette p = editorPalette(edit_->palette(), textColor());
    edit_->setPalette(p);
    edit_->viewport()->setPalette(p);
}

TextViewDelegate* TextView::delegate() const
{
    return delegate_.get();
}

void TextView::setDelegate(TextViewDelegate* delegate)
{
    delegate_ = delegate;
}

void TextView::layoutSubviews()
{
    if (edit_)
        edit_->setGeometry(bounds().toQRect());
}

bool TextView::becomeFirstResponder()
{
    return focus_->become();
}

bool TextView::resignFirstResponder()
{
    return focus_->resign();
}

bool TextView::eventFilter(QObject* watched, QEvent* event)
{
    if (focus_->isChangingFocus())
        return View::eventFilter(watched, event);
    if (watched == edit_->viewport()) {
        // A touch makes an editable box first responder, however the press was delivered.
        if (event->type() == QEvent::MouseButtonPress && editable_ && !focus_->touched())
            return true;
        return View::eventFilter(watched, event);
    }
    // A box that cannot be edited only shows the caret a touch puts in it.
    if (watched == edit_)
        focus_->editorFocusEvent(event, editable_);
    return View::eventFilter(watched, event);
}

void TextView::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    focus_->shown();
}

void TextView::hideEvent(QHideEvent* event)
{
    View::hideEvent(event);
    focus_->drop();
}

void TextView::userChanged()
{
    if (settingText_)
        return;
    if (TextViewDelegate* d = delegate())
        d->textViewDidChange(this);
}

}  // namespace ui
