#pragma once
#include "app/KTSuperViewController.h"
#include "platform/text/TextField.h"
#include "platform/views/AlertView.h"

#include <QPointer>

// Password change of the signed-in user, pushed from the root screen's user menu. The old
// password is checked against the remembered one before anything is sent; an accepted change
// is remembered in the secret store.
class KTChangeViewController : public KTSuperViewController,
                               public ui::TextFieldDelegate,
                               public ui::AlertViewDelegate {
    Q_OBJECT
public:
    enum Tag {
        kTagBack = kBackTag,
        kTagConfirm = 19911023,
        kTagEndEditing = 19911024,
        kTagUidField = 19941022,
        kTagOldPasswordField = 19941023,
        kTagNewPasswordField = 19941024,
        // The success alert; its button pops the screen.
        kTagDoneAlert = 19951023,
        // The service's refusal.
        kTagRefusalAlert = 19951022,
    };
    static constexpr int kMinimumPasswordLength = 6;

    explicit KTChangeViewController(QObject* parent = nullptr);

    void viewDidLoad() override;

    void buttonClicked(ui::View* sender);
    void sendRequest();
    bool textFieldShouldReturn(ui::TextField* textField) override;
    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

    ui::View* ctrl_Back() const { return ctrl_Back_; }
    ui::TextField* fieldWithTag(int tag) const;

private:
    void checkAndSend();

    QPointer<ui::View> ctrl_Back_;
};
