#include "account/KTRegistViewController.h"

#include "core/FormCheck.h"
#include "core/RememberedLogin.h"
#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "platform/system/WeakRef.h"
#include "platform/data/Bundle.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/CustomAlertView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/data/UserDefaults.h"

#include <QFile>
#include <QJsonObject>

UI_REGISTER_VIEW_CONTROLLER(KTRegistViewController);

KTRegistViewController::KTRegistViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

QString KTRegistViewController::disclaimerText()
{
    QFile file(ui::Bundle::main().pathForResource(QStringLiteral("disclaimer"), QStringLiteral("txt")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

ui::TextField* KTRegistViewController::fieldWithTag(int tag) const
{
    return ctrl_Back_ ? ctrl_Back_->viewWithTag<ui::TextField>(tag) : nullptr;
}

void KTRegistViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    ctrl_Back_ = outlet(QStringLiteral("ctrl_Back"));
    for (int tag : {kTagAccountField, kTagEmailField, kTagPasswordField, kTagPasswordAgainField})
        if (ui::TextField* field = fieldWithTag(tag))
            field->setDelegate(this);

    showDisclaimer();
}

void KTRegistViewController::showDisclaimer()
{
    auto* alert = new ui::CustomAlertView(QStringLiteral("免责协议"), disclaimerText(),
                                          {QStringLiteral("同意"), QStringLiteral("拒绝")});
    alert->setHandler(ui::guard(this, [this](ui::CustomAlertView*, int buttonIndex) {
        // "同意" leaves the form open; "拒绝" goes back to the sign-in screen.
        if (buttonIndex == 1)
            backAction();
    }));
    disclaimer_ = alert;
    alert->show();
}

void KTRegistViewController::buttonClicked(ui::View* sender)
{
    if (!sender || popOnBackButton(sender))
        return;
    switch (sender->tag()) {
    case kTagRegister:
        checkAndRegister();
        break;
    case kTagEndEditing:
        view()->endEditing();
        break;
    default:
        break;
    }
}

void KTRegistViewController::checkAndRegister()
{
    ui::TextField* account = fieldWithTag(kTagAccountField);
    ui::TextField* email = fieldWithTag(kTagEmailField);
    ui::TextField* password = fieldWithTag(kTagPasswordField);
    ui::TextField* again = fieldWithTag(kTagPasswordAgainField);
    if (!account || !email || !password || !again)
        return;

    // In this order; the texts count as typed, blanks included.
    if (!FormCheck::allPass({
            {account->text().isEmpty(), "请输入您的账号", account},
            {email->text().isEmpty(), "请输入您的邮箱", email},
            {password->text().isEmpty(), "请输入您的密码", password},
            {again->text().isEmpty(), "请输入您的密码", again},
            {password->text() != again->text(), "两次输入的密码不一致", again},
        }))
        return;
    sendRequest();
}

void KTRegistViewController::sendRequest()
{
    ui::TextField* account = fieldWithTag(kTagAccountField);
    ui::TextField* email = fieldWithTag(kTagEmailField);
    ui::TextField* password = fieldWithTag(kTagPasswordField);
    if (!account || !email || !password)
        return;

    QJsonObject params;
    params.insert(QStringLiteral("username"), account->text());
    params.insert(QStringLiteral("email"), email->text());
    params.insert(QStringLiteral("password"), password->text());
    const QString typedPassword = password->text();

    ServiceRequest::send(
        QStringLiteral("KRQM1020"), params, kTagRefusalAlert, this, this,
        [this, typedPassword](const QJsonObject& answer) {
            const QJsonObject record = ServiceRequest::firstRecord(answer);
            const QString uid = Read::textOrEmpty(record, QStringLiteral("uid"));
            const QString answeredEmail = Read::textOrEmpty(record, QStringLiteral("email"));
            // An accepted answer without the account number registered nothing to sign in
            // with: it is refused like any other refusal, and the remembered sign-in stays.
            if (uid.isEmpty()) {
                showTipAlert(ServiceRequest::message(answer), kTagRefusalAlert);
                return;
            }

            showTipAlert(QStringLiteral("您的账号为:%1\n您的邮箱为:%2").arg(uid, answeredEmail), kTagRegisteredAlert);

            // The new account signs in automatically from now on.
            RememberedLogin::setRememberOn(true);
            RememberedLogin::remember(uid, typedPassword);
            ui::UserDefaults::standard().synchronize();
        });
}

void KTRegistViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == kTagRegisteredAlert && buttonIndex == 0)
        signInWithNewAccount();
}

void KTRegistViewController::signInWithNewAccount()
{
    const QString uid = RememberedLogin::rememberedUid();
    QString password = RememberedLogin::rememberedPassword();
    // Without a secret store the password was not kept; the form still holds it.
    if (password.isNull())
        if (ui::TextField* field = fieldWithTag(kTagPasswordField))
            password = field->text();

    KTSingletonClass::sendLoginWithUid(uid, password, true, ui::guard(this, [this] { dismissViewController(true); }));
}

bool KTRegistViewController::textFieldShouldReturn(ui::TextField* textField)
{
    if (!textField)
        return true;
    if (textField->tag() == kTagPasswordAgainField) {
        textField->resignFirstResponder();
    } else if (ui::TextField* next = fieldWithTag(textField->tag() + 1)) {
        next->becomeFirstResponder();
    }
    return true;
}
