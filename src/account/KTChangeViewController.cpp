#include "account/KTChangeViewController.h"

#include "core/FormCheck.h"
#include "core/RememberedLogin.h"
#include "core/KTSingletonClass.h"
#include "core/ServiceRequest.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"

#include <QJsonObject>

UI_REGISTER_VIEW_CONTROLLER(KTChangeViewController);

KTChangeViewController::KTChangeViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

ui::TextField* KTChangeViewController::fieldWithTag(int tag) const
{
    return ctrl_Back_ ? ctrl_Back_->viewWithTag<ui::TextField>(tag) : nullptr;
}

void KTChangeViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    ctrl_Back_ = outlet(QStringLiteral("ctrl_Back"));
    for (int tag : {kTagUidField, kTagOldPasswordField, kTagNewPasswordField})
        if (ui::TextField* field = fieldWithTag(tag))
            field->setDelegate(this);
    if (ui::TextField* uid = fieldWithTag(kTagUidField))
        uid->setText(KTSingletonClass::shareSingletonClass()->currentUid());
}

void KTChangeViewController::buttonClicked(ui::View* sender)
{
    if (!sender || popOnBackButton(sender))
        return;
    switch (sender->tag()) {
    case kTagConfirm:
        checkAndSend();
        break;
    case kTagEndEditing:
        view()->endEditing();
        break;
    default:
        break;
    }
}

void KTChangeViewController::checkAndSend()
{
    ui::TextField* oldPassword = fieldWithTag(kTagOldPasswordField);
    ui::TextField* newPassword = fieldWithTag(kTagNewPasswordField);
    if (!oldPassword || !newPassword)
        return;

    // In this order. The old password is compared with the one remembered at the last
    // sign-in; with none remembered no old password is right.
    const QString remembered = RememberedLogin::rememberedPassword();
    if (!FormCheck::allPass({
            {oldPassword->text().isEmpty(), "请输入您的旧密码", oldPassword},
            {newPassword->text().size() < kMinimumPasswordLength, "请输入您的新密码，密码不能小于六位", newPassword},
            {remembered.isNull() || oldPassword->text() != remembered, "旧密码输入错误，请重新输入", oldPassword},
        }))
        return;
    sendRequest();
}

void KTChangeViewController::sendRequest()
{
    ui::TextField* uid = fieldWithTag(kTagUidField);
    ui::TextField* oldPassword = fieldWithTag(kTagOldPasswordField);
    ui::TextField* newPassword = fieldWithTag(kTagNewPasswordField);
    if (!uid || !oldPassword || !newPassword)
        return;

    QJsonObject params;
    params.insert(QStringLiteral("uid"), uid->text());
    params.insert(QStringLiteral("password"), oldPassword->text());
    params.insert(QStringLiteral("newpassword"), newPassword->text());
    const QString changedTo = newPassword->text();

    ServiceRequest::send(QStringLiteral("KRQM1040"), params, kTagRefusalAlert, this, this,
                         [this, changedTo](const QJsonObject&) {
                             // The next automatic sign-in uses the new password.
                             RememberedLogin::rememberPassword(changedTo);
                             showTipAlert(QStringLiteral("密码修改成功！请牢记新密码。"), kTagDoneAlert);
                         });
}

void KTChangeViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == kTagDoneAlert && buttonIndex == 0)
        backAction();
}

bool KTChangeViewController::textFieldShouldReturn(ui::TextField* textField)
{
    if (!textField)
        return true;
    if (textField->tag() == kTagNewPasswordField) {
        textField->resignFirstResponder();
    } else if (ui::TextField* next = fieldWithTag(textField->tag() + 1)) {
        next->becomeFirstResponder();
    }
    return true;
}
