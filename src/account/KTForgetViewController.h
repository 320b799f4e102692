#pragma once
#include "account/CodeCountdown.h"
#include "account/VerificationCode.h"
#include "app/KTSuperViewController.h"
#include "platform/text/TextField.h"
#include "platform/views/AlertView.h"

#include <QPointer>

namespace ui {
class Button;
}

// Password reset, pushed from the sign-in screen. The service sends a verification code to
// the account's e-mail address or phone and answers with it too; the typed code is compared
// on the device (for the account it was asked for) before the new password is sent. The code
// button counts down a minute before it asks again.
class KTForgetViewController : public KTSuperViewController,
                               public ui::TextFieldDelegate,
                               public ui::AlertViewDelegate {
    Q_OBJECT
public:
    enum Tag {
        kTagBack = kBackTag,
        kTagConfirm = 19911023,
        kTagEndEditing = 19911024,
        kTagAccountField = 19941022,
        kTagAddressField = 19941023,
        kTagPasswordField = 19941024,
        // The success alert; its button pops the screen.
        kTagDoneAlert = 19951023,
    };
    static constexpr int kMinimumPasswordLength = 6;
    static constexpr int kCountdownSeconds = 60;

    explicit KTForgetViewController(QObject* parent = nullptr);
    ~KTForgetViewController() override;

    void viewDidLoad() override;

    void buttonClicked(ui::View* sender);
    void sendRequest();
    bool textFieldShouldReturn(ui::TextField* textField) override;
    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

    ui::View* ctrl_Back() const { return ctrl_Back_; }
    ui::TextField* codeField() const { return codeField_; }
    ui::Button* getCodeButton() const { return getCodeButton_; }
    ui::TextField* fieldWithTag(int tag) const;
    int second() const { return countdown_.secondsLeft(); }
    // Whether the countdown is running.
    bool isCounting() const { return countdown_.isCounting(); }

private:
    void requestCode();
    void checkAndSend();

    QPointer<ui::View> ctrl_Back_;
    QPointer<ui::TextField> codeField_;
    QPointer<ui::Button> getCodeButton_;
    // The code of the last accepted code answer, for the account it was asked for.
    VerificationCode code_;
    // The code button's countdown: titled "(%d)重新获取" and grey while counting, from a
    // second after the start.
    CodeCountdown countdown_;
};
