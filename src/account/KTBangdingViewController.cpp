#include "account/KTBangdingViewController.h"

#include "core/FormCheck.h"
#include "core/KTB_UserModel.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/ServiceRequest.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW_CONTROLLER(KTBangdingViewController);

KTBangdingViewController::KTBangdingViewController(QObject* parent)
    : KTSuperViewController(parent),
      countdown_({.countingTitle = QStringLiteral("%1s"),
                  .readyTitle = QStringLiteral("重发"),
                  .stepsAtOnce = true,
                  .countingBackground = {},
                  .seconds = kCountdownSeconds},
                 this)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

// The paused timer goes with the screen and never calls it afterwards.
KTBangdingViewController::~KTBangdingViewController() = default;

ui::TextField* KTBangdingViewController::fieldWithTag(int tag) const
{
    return ctrl_Back_ ? ctrl_Back_->viewWithTag<ui::TextField>(tag) : nullptr;
}

ui::Button* KTBangdingViewController::codeButton()
{
    return isViewLoaded() ? view()->viewWithTag<ui::Button>(kTagGetCode) : nullptr;
}

void KTBangdingViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    lab_Title_ = outlet<ui::Label>(QStringLiteral("lab_Title"));
    if (lab_Title_)
        lab_Title_->setText(str_Title_);
    ctrl_Back_ = outlet(QStringLiteral("ctrl_Back"));

    countdown_.setButton(codeButton());

    for (int tag : {kTagIdCardField, kTagCodeField})
        if (ui::TextField* field = fieldWithTag(tag))
            field->setDelegate(this);
    // A user whose ID-card number the service knows binds that number.
    const std::shared_ptr<KTUserInfo> user = KTSingletonClass::shareSingletonClass()->obj_UserInfo();
    if (ui::TextField* idCard = fieldWithTag(kTagIdCardField); idCard && user && !user->str_icard().isEmpty()) {
        idCard->setText(user->str_icard());
        idCard->setUserInteractionEnabled(false);
    }
}

void KTBangdingViewController::buttonClicked(ui::View* sender)
{
    if (!sender || popOnBackButton(sender))
        return;
    switch (sender->tag()) {
    case kTagGetCode:
        sendCodeReauest();
        break;
    case kTagBind:
        sendBandingRequest();
        break;
    case kTagEndEditing:
        view()->endEditing();
        break;
    default:
        break;
    }
}

QString KTBangdingViewController::bindType() const
{
    return str_Title_ == kTitleLearner ? QStringLiteral("1") : QStringLiteral("2");
}

QJsonObject KTBangdingViewController::requestParams() const
{
    QJsonObject params;
    KTSingletonClass::insertParam(params, QStringLiteral("uid"), KTSingletonClass::shareSingletonClass()->currentUid());
    ui::TextField* idCard = fieldWithTag(kTagIdCardField);
    params.insert(QStringLiteral("icard"), idCard ? idCard->text() : QString());
    params.insert(QStringLiteral("bindtype"), bindType());
    return params;
}

void KTBangdingViewController::sendCodeReauest()
{
    ui::TextField* idCard = fieldWithTag(kTagIdCardField);
    if (!idCard)
        return;
    if (!FormCheck::allPass({{idCard->text().isEmpty(), "请填写您的身份证号"}}))
        return;

    const QString askedFor = idCard->text();
    ServiceRequest::Options options;
    // A refused or failed request makes the button ready again at once.
    options.onRefusal = [this](const QJsonObject&) { timerUseless(); };
    options.onFailure = [this] { timerUseless(); };
    ServiceRequest::send(
        QStringLiteral("KRQM1060"), requestParams(), kTagRefusalAlert, this, this,
        [this, askedFor](const QJsonObject& answer) {
            str_Number_.keep(ServiceRequest::firstRecord(answer).value(QStringLiteral("smscode")), askedFor);
        },
        options);
    // The countdown starts with the request, not with its answer.
    timerStart();
}

void KTBangdingViewController::sendBandingRequest()
{
    ui::TextField* idCard = fieldWithTag(kTagIdCardField);
    ui::TextField* code = fieldWithTag(kTagCodeField);
    if (!idCard || !code)
        return;
    // A code holds only for the ID-card number it was asked for.
    if (!FormCheck::allPass({
            {code->text().isEmpty(), "请填写您收到的验证码"},
            {!str_Number_.matches(code->text(), idCard->text()), "验证码填写错误"},
        }))
        return;

    ServiceRequest::send(QStringLiteral("KRQM1065"), requestParams(), kTagRefusalAlert, this, this,
                         [this](const QJsonObject&) {
                             str_Number_.drop();
                             // The role changes in memory only: the next sign-in brings the
                             // service's own. A user without school applications keeps none.
                             const std::shared_ptr<KTUserInfo> user =
                                 KTSingletonClass::shareSingletonClass()->obj_UserInfo();
                             if (KTB_UserModel* app = user ? user->firstUserApp() : nullptr)
                                 app->setRole(str_Title_ == kTitleLearner ? KTB_UserModel::Role::Learner
                                                                          : KTB_UserModel::Role::Coach);
                             showTipAlert(QStringLiteral("绑定成功"), kTagDoneAlert);
                         });
}

void KTBangdingViewController::timerStart()
{
    countdown_.start();
}

void KTBangdingViewController::timerUseless()
{
    countdown_.makeReady();
}

void KTBangdingViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == kTagDoneAlert && buttonIndex == 0)
        backAction();
}

bool KTBangdingViewController::textFieldShouldReturn(ui::TextField* textField)
{
    if (textField)
        textField->resignFirstResponder();
    return true;
}
