#include "account/KTFeedBackViewController.h"

#include "core/FormCheck.h"
#include "core/KTSingletonClass.h"
#include "core/ServiceRequest.h"
#include "platform/scenes/ClassRegistry.h"
#include "StyleNames.h"

#include <QJsonObject>

UI_REGISTER_VIEW_CONTROLLER(KTFeedBackViewController);

KTFeedBackViewController::KTFeedBackViewController()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTFeedBackViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    txtV_Feed_ = outlet<ui::TextView>(QStringLiteral("txtV_Feed"));
    txtF_Contect_ = outlet<ui::TextField>(QStringLiteral("txtF_Contect"));
    if (txtV_Feed_)
        txtV_Feed_->setDelegate(this);
    if (txtF_Contect_)
        txtF_Contect_->setDelegate(this);
}

void KTFeedBackViewController::buttonClicked(ui::View* sender)
{
    if (!sender || popOnBackButton(sender))
        return;
    switch (sender->tag()) {
    case kTagSend:
        checkAndSend();
        break;
    case kTagEndEditing:
        view()->endEditing();
        break;
    default:
        break;
    }
}

void KTFeedBackViewController::checkAndSend()
{
    if (!txtV_Feed_ || !txtF_Contect_)
        return;
    const QString advice = txtV_Feed_->text();
    if (!FormCheck::allPass({
            {advice.isEmpty() || advice == kHint, "请输入您对我们的建议", txtV_Feed_.data()},
            {txtF_Contect_->text().isEmpty(), "请输入您的联系方式", txtF_Contect_.data()},
        }))
        return;
    sendRequest();
}

void KTFeedBackViewController::sendRequest()
{
    if (!txtV_Feed_ || !txtF_Contect_)
        return;
    const KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    // Signed out (or without a user id) the service gets an empty "uid", not none.
    const QString uid = session->isLogin() ? session->currentUid() : QString();

    QJsonObject params;
    KTSingletonClass::insertParam(params, QStringLiteral("version"), KTSingletonClass::versionText());
    KTSingletonClass::insertParam(params, QStringLiteral("imei"), session->str_DeviceStatic());
    params.insert(QStringLiteral("advice"), txtV_Feed_->text());
    params.insert(QStringLiteral("contact"), txtF_Contect_->text());
    params.insert(QStringLiteral("uid"), uid.isNull() ? QStringLiteral("") : uid);

    ServiceRequest::send(QStringLiteral("KRQM1010"), params, kTagRefusalAlert, this, this, [this](const QJsonObject&) {
        showTipAlert(QStringLiteral("感谢您的建议，我们会努力进行改进"), kTagDoneAlert);
    });
}

void KTFeedBackViewController::textViewDidBeginEditing(ui::TextView* textView)
{
    if (!textView || textView->text() != kHint)
        return;
    textView->setText(QString());
    textView->setTextColor(Style::feedbackText());
}

void KTFeedBackViewController::textViewDidEndEditing(ui::TextView* textView)
{
    if (!textView || !(textView->text().isEmpty() || textView->text() == kHint))
        return;
    textView->setText(kHint);
    textView->setTextColor(Style::feedbackHint());
}

bool KTFeedBackViewController::textFieldShouldReturn(ui::TextField* textField)
{
    if (textField)
        textField->resignFirstResponder();
    return true;
}

void KTFeedBackViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == kTagDoneAlert && buttonIndex == 0)
        backAction();
}
