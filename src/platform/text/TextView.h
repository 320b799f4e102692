#pragma once
#include "platform/views/Label.h"
#include "platform/text/TextInputFocus.h"
#include "platform/system/WeakRef.h"
#include "platform/views/View.h"

#include <QFont>
#include <memory>

class QTextEdit;

namespace ui {

class TextView;
class AreaDragScroller;

// Hears a text view's editing. Every call is optional.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView*) { return true; }
    virtual void textViewDidBeginEditing(TextView*) {}
    virtual bool textViewShouldEndEditing(TextView*) { return true; }
    virtual void textViewDidEndEditing(TextView*) {}
    // After each edit by the user (not after setText).
    virtual void textViewDidChange(TextView*) {}
};

// A box of plain text over several lines, editable unless told otherwise. It takes the
// keyboard like a text field (see Keyboard).
class TextView : public View, public TextAttributes {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    explicit TextView(const Rect& frame, QWidget* parent = nullptr);
    ~TextView() override;

    QString text() const;
    void setText(const QString& text);
    // The text's font, not the widget's.
    using TextAttributes::font;
    using TextAttributes::setFont;
    // A view that is not editable never takes the keyboard; its text can still be selected
    // when selectable.
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable);
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);

    // Not owned; one that is also a QObject is dropped when that object goes away.
    TextViewDelegate* delegate() const;
    void setDelegate(TextViewDelegate* delegate);

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return focus_->isResponder(); }

    // The editor inside (for tests and input-method delivery).
    QTextEdit* textEdit() const { return edit_; }

    void layoutSubviews() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void textAttributeChanged(Attribute attribute) override;

private:
    void init();
    TextInputFocus::Hooks focusHooks();
    void applyPalette();
    void applyInteraction();
    void applyAlignment();
    void userChanged();

    QTextEdit* edit_ = nullptr;
    AreaDragScroller* dragScroller_ = nullptr;
    bool editable_ = true;
    bool selectable_ = true;
    bool scrollEnabled_ = true;
    bool settingText_ = false;
    WeakRef<TextViewDelegate> delegate_;
    std::unique_ptr<TextInputFocus> focus_;
};

}  // namespace ui
