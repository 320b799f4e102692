#pragma once
#include "platform/views/Control.h"
#include "platform/views/Label.h"
#include "platform/text/TextInputFocus.h"
#include "platform/system/WeakRef.h"

#include <QFont>
#include <memory>

class QLineEdit;

namespace ui {

class TextField;

// Hears a text field's editing. Every call is optional.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual bool textFieldShouldEndEditing(TextField*) { return true; }
    virtual void textFieldDidEndEditing(TextField*) {}
    // An edit by the user replacing length characters at location; false keeps the old text.
    virtual bool shouldChangeCharactersInRange(TextField*, int, int, const QString&)
    {
        return true;
    }
    virtual bool textFieldShouldClear(TextField*) { return true; }
    // The Return key. The field keeps the keyboard unless the delegate resigns it.
    virtual bool textFieldShouldReturn(TextField*) { return true; }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

// A one-line text input (Chinese comes in through input-method commits). It sends the
// control events EditingDidBegin, EditingChanged (user edits only), EditingDidEnd and
// EditingDidEndOnExit (Return, when the delegate agrees), and posts
// TextFieldTextDidChangeNotification with itself as object on every user edit.
class TextField : public Control, public TextAttributes {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
    explicit TextField(const Rect& frame, QWidget* parent = nullptr);
    ~TextField() override;

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    QColor placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const QColor& color);
    // The text's font, not the widget's.
    using TextAttributes::font;
    using TextAttributes::setFont;
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }

    // Kept for the screens that set them; the simulated keyboard has no keys to change.
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }

    // Not owned; one that is also a QObject is dropped when that object goes away.
    TextFieldDelegate* delegate() const;
    void setDelegate(TextFieldDelegate* delegate);

    // Takes the keyboard (after the delegate agrees); the field that had it gives it up first.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return focus_->isResponder(); }
    bool isEditing() const { return focus_->isResponder(); }

    // The line edit inside (for tests and input-method delivery).
    QLineEdit* lineEdit() const { return edit_; }

    void layoutSubviews() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void stateChanged() override;
    void textAttributeChanged(Attribute attribute) override;

private:
    void init();
    TextInputFocus::Hooks focusHooks();
    void userEdited(const QString& text);
    void returnPressed();
    void applyPalette();

    QLineEdit* edit_ = nullptr;
    QColor placeholderColor_ = QColor(199, 199, 205);
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false;
    bool clearsOnBeginEditing_ = false;
    bool forwardingKey_ = false;
    QString lastText_;
    WeakRef<TextFieldDelegate> delegate_;
    std::unique_ptr<TextInputFocus> focus_;
};

inline const QString TextFieldTextDidChangeNotification = QStringLiteral("UITextFieldTextDidChangeNotification");

}  // namespace ui
