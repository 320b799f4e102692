#include "lessons/KTOrderTeacherViewController.h"

#include "core/KTB_UserModel.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"
#include "platform/system/NotificationCenter.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "schools/KTSchoolRow.h"

UI_REGISTER_VIEW_CONTROLLER(KTOrderTeacherViewController);

KTOrderTeacherViewController::KTOrderTeacherViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTOrderTeacherViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    lab_School = outlet<ui::Label>(QStringLiteral("lab_School"));

    const std::shared_ptr<KTUserInfo> user = KTSingletonClass::shareSingletonClass()->obj_UserInfo();
    const KTB_UserModel* app = user ? user->firstUserApp() : nullptr;
    schoolCode_ = app ? app->str_schoolcode() : QString();
    schoolName_ = app ? app->str_schoolname() : QString();
    if (auto* switchButton = view()->viewWithTag<ui::Button>(kSwitchTag))
        switchButton->setHidden(!(user && user->bol_moreschool()));
    showSchool();

    // Observed until this screen goes.
    ui::NotificationCenter::defaultCenter().addObserver(
        this, KTSchoolRow::kChangeSchoolNTF, [this](const ui::Notification& notification) {
            const QVariantMap school = notification.object.toMap();
            schoolName_ = school.value(QStringLiteral("schoolName")).toString();
            schoolCode_ = school.value(QStringLiteral("schoolCode")).toString();
            showSchool();
        });
}

void KTOrderTeacherViewController::showSchool()
{
    if (lab_School)
        lab_School->setText(QStringLiteral("   驾校名称：%1").arg(schoolName_));
}

void KTOrderTeacherViewController::buttonClicked(ui::View* sender)
{
    ui::NavigationController* navigation = navigationController();
    if (!sender || !navigation || popOnBackButton(sender))
        return;
    if (sender->tag() == kSwitchTag) {
        ui::Storyboard* board = ui::Storyboard::storyboardWithName(QStringLiteral("Main"));
        if (ui::ViewController* list = board ? board->instantiateViewControllerWithIdentifier(
                                                   QStringLiteral("SchoolSelViewController"))
                                             : nullptr)
            navigation->pushViewController(list, true);
    }
}
