#include "account/KTSelfViewController.h"

#include "account/KTBangdingViewController.h"
#include "core/KTB_UserModel.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW_CONTROLLER(KTSelfViewController);

namespace {
const QString kBindingSegue = QStringLiteral("SEGUE_PUSH_Banding");
// The binding type the segue carries: "1" learner, "2" coach.
const QString kLearner = QStringLiteral("1");
const QString kCoach = QStringLiteral("2");
}  // namespace

KTSelfViewController::KTSelfViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTSelfViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    lab_Name_ = outlet<ui::Label>(QStringLiteral("lab_Name"));
    lab_IdCard_ = outlet<ui::Label>(QStringLiteral("lab_IdCard"));
    lab_Tel_ = outlet<ui::Label>(QStringLiteral("lab_Tel"));
    lab_Email_ = outlet<ui::Label>(QStringLiteral("lab_Email"));
    lab_BangStudent_ = outlet<ui::Label>(QStringLiteral("lab_BangStudent"));
    btn_BangStudent_ = outlet<ui::Button>(QStringLiteral("btn_BangStudent"));
    lab_BandTeacher_ = outlet<ui::Label>(QStringLiteral("lab_BandTeacher"));
    btn_BangTeacher_ = outlet<ui::Button>(QStringLiteral("btn_BangTeacher"));
    flashViewScroll();
}

void KTSelfViewController::viewWillAppear(bool animated)
{
    KTSuperViewController::viewWillAppear(animated);
    flashViewScroll();
}

void KTSelfViewController::flashViewScroll()
{
    const std::shared_ptr<KTUserInfo> user = KTSingletonClass::shareSingletonClass()->obj_UserInfo();
    const QString username = user ? user->str_username() : QString();
    const std::pair<ui::Label*, QString> texts[] = {
        {lab_Name_, username},
        {lab_IdCard_, user ? user->str_icard() : QString()},
        {lab_Tel_, user ? user->str_phone() : QString()},
        {lab_Email_, user ? user->str_email() : QString()},
    };
    for (const auto& [label, text] : texts)
        if (label)
            label->setText(text);

    // The role of the first school application; no application binds to neither.
    const KTB_UserModel* app = user ? user->firstUserApp() : nullptr;
    const KTB_UserModel::Role role = app ? app->role() : KTB_UserModel::Role::Other;
    const bool learner = role == KTB_UserModel::Role::Learner;
    const bool coach = role == KTB_UserModel::Role::Coach;
    const QString bound = QStringLiteral("已绑定%1").arg(username);

    if (lab_BangStudent_) {
        lab_BangStudent_->setHidden(!learner);
        if (learner)
            lab_BangStudent_->setText(bound);
    }
    if (btn_BangStudent_)
        btn_BangStudent_->setHidden(learner);
    if (lab_BandTeacher_) {
        lab_BandTeacher_->setHidden(!coach);
        if (coach)
            lab_BandTeacher_->setText(bound);
    }
    if (btn_BangTeacher_)
        btn_BangTeacher_->setHidden(coach);
}

void KTSelfViewController::buttonClicked(ui::View* sender)
{
    if (!sender || popOnBackButton(sender))
        return;
    switch (sender->tag()) {
    case kTagBindStudent:
        openBinding(kLearner);
        break;
    case kTagBindTeacher:
        openBinding(kCoach);
        break;
    default:
        break;
    }
}

void KTSelfViewController::openBinding(const QString& type)
{
    // The segue's sender is the binding type, a text, carried as the sender's name.
    QObject sender;
    sender.setObjectName(type);
    performSegue(kBindingSegue, &sender);
}

void KTSelfViewController::prepareForSegue(ui::StoryboardSegue& segue, QObject* sender)
{
    if (segue.identifier != kBindingSegue || !sender)
        return;
    auto* binding = qobject_cast<KTBangdingViewController*>(segue.destination);
    if (!binding)
        return;
    if (sender->objectName() == kLearner)
        binding->setStr_Title(KTBangdingViewController::kTitleLearner);
    else if (sender->objectName() == kCoach)
        binding->setStr_Title(KTBangdingViewController::kTitleCoach);
}
