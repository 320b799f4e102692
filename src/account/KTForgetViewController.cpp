#include "account/KTForgetViewController.h"

#include "core/FormCheck.h"
#include "core/QMRootViewScrollImagesRequest.h"
#include "core/ServiceRequest.h"
#include "platform/system/WeakRef.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/ProgressHUD.h"
#include "StyleNames.h"

#include <QJsonObject>

UI_REGISTER_VIEW_CONTROLLER(KTForgetViewController);

KTForgetViewController::KTForgetViewController(QObject* parent)
    : KTSuperViewController(parent),
      countdown_({.countingTitle = QStringLiteral("(%1)重新获取"),
                  .readyTitle = QStringLiteral("重新获取"),
                  .stepsAtOnce = false,
                  .countingBackground = Style::lightGrey(),
                  .seconds = kCountdownSeconds},
                 this)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

// The countdown's timer goes with the screen and never calls it afterwards.
KTForgetViewController::~KTForgetViewController() = default;

ui::TextField* KTForgetViewController::fieldWithTag(int tag) const
{
    return ctrl_Back_ ? ctrl_Back_->viewWithTag<ui::TextField>(tag) : nullptr;
}

void KTForgetViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    ctrl_Back_ = outlet(QStringLiteral("ctrl_Back"));
    codeField_ = outlet<ui::TextField>(QStringLiteral("codeField"));
    getCodeButton_ = outlet<ui::Button>(QStringLiteral("getCodeButton"));
    for (int tag : {kTagAccountField, kTagAddressField, kTagPasswordField})
        if (ui::TextField* field = fieldWithTag(tag))
            field->setDelegate(this);
    if (codeField_)
        codeField_->setDelegate(this);

    countdown_.setButton(getCodeButton_);
    if (getCodeButton_) {
        getCodeButton_->setUserInteractionEnabled(true);
        getCodeButton_->setCornerRadius(4);
        getCodeButton_->setTitleColor(Qt::white, ui::ControlState::Normal);
        getCodeButton_->setTitleColor(Style::codeButtonTitlePressed(), ui::ControlState::Highlighted);
        getCodeButton_->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] { requestCode(); });
    }
}

void KTForgetViewController::buttonClicked(ui::View* sender)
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

void KTForgetViewController::requestCode()
{
    ui::TextField* account = fieldWithTag(kTagAccountField);
    ui::TextField* address = fieldWithTag(kTagAddressField);
    if (!account || !address)
        return;
    if (!FormCheck::allPass({
            {account->text().isEmpty(), "请输入您的账号", account},
            {address->text().isEmpty(), "请输入您的邮箱/手机号", address},
        }))
        return;

    ui::ProgressHUD::showWithStatus(Messages::kLoading, true);
    const QString askedFor = account->text();
    // A refusal or a transport failure is the request tool's to show; the screen hears only
    // of an accepted answer.
    const auto accepted = ui::guard(this, [this, askedFor](const QJsonObject& answer) {
        code_.keep(ServiceRequest::firstRecord(answer).value(QStringLiteral("msgcode")), askedFor);
        countdown_.start();
    });
    QMRootViewScrollImagesRequest::getCodeForgetWithUserId(askedFor, address->text(),
                                                            [accepted](const QJsonObject& answer) {
                                                                ui::ProgressHUD::dismiss();
                                                                accepted(answer);
                                                            });
}

void KTForgetViewController::checkAndSend()
{
    ui::TextField* account = fieldWithTag(kTagAccountField);
    ui::TextField* address = fieldWithTag(kTagAddressField);
    ui::TextField* password = fieldWithTag(kTagPasswordField);
    if (!account || !address || !password || !codeField_)
        return;
    // In this order. A code holds only for the account it was asked for.
    if (!FormCheck::allPass({
            {account->text().isEmpty(), "请输入您的账号", account},
            {address->text().isEmpty(), "请输入您的邮箱/手机号", address},
            {codeField_->text().isEmpty(), "请输入您收到的验证码", codeField_.data()},
            {password->text().size() < kMinimumPasswordLength, "请输入您的密码，密码不能小于六位", password},
            {!code_.matches(codeField_->text(), account->text()), "验证码输入有误", codeField_.data()},
        }))
        return;
    sendRequest();
}

void KTForgetViewController::sendRequest()
{
    ui::TextField* account = fieldWithTag(kTagAccountField);
    ui::TextField* password = fieldWithTag(kTagPasswordField);
    if (!account || !password)
        return;

    ui::ProgressHUD::showWithStatus(Messages::kLoading, true);
    const auto done = ui::guard(this, [this] {
        // Used once: the service has taken the new password.
        code_.drop();
        showTipAlert(QStringLiteral("密码重置成功！"), kTagDoneAlert);
    });
    QMRootViewScrollImagesRequest::changePassWordWithUserId(account->text(), password->text(),
                                                            [done](const QJsonObject&) {
                                                                ui::ProgressHUD::dismiss();
                                                                done();
                                                            });
}

void KTForgetViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == kTagDoneAlert && buttonIndex == 0)
        backAction();
}

bool KTForgetViewController::textFieldShouldReturn(ui::TextField* textField)
{
    if (!textField)
        return true;
    // The code field lies outside the form and, like the last field, gives up the keyboard.
    if (textField == codeField_ || textField->tag() == kTagPasswordField) {
        textField->resignFirstResponder();
    } else if (ui::TextField* next = fieldWithTag(textField->tag() + 1)) {
        next->becomeFirstResponder();
    }
    return true;
}
