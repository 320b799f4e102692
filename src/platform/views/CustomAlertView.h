#pragma once
#include "platform/system/WeakRef.h"
#include "platform/views/ModalAlert.h"

#include <functional>

namespace ui {

class Button;
class CustomAlertView;
class Label;
class ScrollView;

class CustomAlertViewDelegate {
public:
    virtual ~CustomAlertViewDelegate() = default;
    virtual void buttonPressedAtIndex(CustomAlertView* alertView, int buttonIndex) = 0;
};

// An alert for long texts, drawn inside the phone window above every screen: a title, a
// message that scrolls when it does not fit on the screen (each of its lines is a paragraph,
// set a little apart from the next), and a row of buttons in the order given (index 0 is the
// first; there is no cancel button of its own). Pressing a button closes the alert and then
// tells the delegate and the handler the button's index.
class CustomAlertView : public ModalAlert {
    Q_OBJECT
public:
    using Handler = std::function<void(CustomAlertView* alertView, int buttonIndex)>;

    CustomAlertView(const QString& title, const QString& message, const QStringList& buttonTitles);

    // Not owned; one that is also a QObject is dropped when that object goes away.
    CustomAlertViewDelegate* delegate() const { return delegate_; }
    void setDelegate(CustomAlertViewDelegate* delegate) { delegate_ = delegate; }
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Closes the alert without a button press; nobody is told.
    void dismiss() { closeQuietly(); }
    bool isClosed() const { return isClosing(); }

    static constexpr float kDialogWidth = 290;
    static constexpr float kButtonHeight = 46;
    // Space kept free above and below the dialog on the screen.
    static constexpr float kScreenMargin = 36;

protected:
    View* buildBox() override;
    void notifyButton(int index) override;

private:
    friend class CustomAlertViewPrivate;

    Button* buttonAtIndex(int index) const;

    WeakRef<CustomAlertViewDelegate> delegate_;
    Handler handler_;
    ScrollView* scroll_ = nullptr;
    QList<Label*> messageLabels_;
    QList<Button*> buttonViews_;
};

}  // namespace ui
