#pragma once
#include "app/KTSuperViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/CustomAlertView.h"
#include "platform/text/TextField.h"

#include <QPointer>

// Registration, pushed from the sign-in screen: the service's disclaimer first, then the form
// (account, e-mail, password twice). A registered account is remembered and, once the user
// has read the account number the service gave, signed in; the sign-in stack then closes.
// An accepted answer that gives no account number is taken as a refusal.
class KTRegistViewController : public KTSuperViewController,
                               public ui::TextFieldDelegate,
                               public ui::AlertViewDelegate {
    Q_OBJECT
public:
    enum Tag {
        kTagBack = kBackTag,
        kTagRegister = 19911023,
        kTagEndEditing = 19911024,
        kTagAccountField = 19941022,
        kTagEmailField = 19941023,
        kTagPasswordField = 19941024,
        kTagPasswordAgainField = 19941025,
        // The alert that shows the new account; its button signs in.
        kTagRegisteredAlert = 19951023,
        // The service's refusal.
        kTagRefusalAlert = 19951022,
    };

    explicit KTRegistViewController(QObject* parent = nullptr);

    void viewDidLoad() override;

    void buttonClicked(ui::View* sender);
    void sendRequest();
    bool textFieldShouldReturn(ui::TextField* textField) override;
    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

    ui::View* ctrl_Back() const { return ctrl_Back_; }
    ui::TextField* fieldWithTag(int tag) const;
    // The disclaimer while it is on screen.
    ui::CustomAlertView* disclaimerView() const { return disclaimer_; }

    // The registration disclaimer, as shipped with the application.
    static QString disclaimerText();

private:
    void showDisclaimer();
    void checkAndRegister();
    void signInWithNewAccount();

    QPointer<ui::View> ctrl_Back_;
    QPointer<ui::CustomAlertView> disclaimer_;
};
