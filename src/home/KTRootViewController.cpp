#include "home/KTRootViewController.h"

#include "core/KTB_UserModel.h"
#include "core/RememberedLogin.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/ServiceRequest.h"
#include "home/AppStoreLookup.h"
#include "home/BannerHelper.h"
#include "home/KTRootMenuHeader.h"
#include "home/PZMenuItem.h"
#include "home/PZPopMenu.h"
#include "platform/system/WeakRef.h"
#include "platform/navigation/Application.h"
#include "platform/views/BannerCarousel.h"
#include "platform/data/Bundle.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/data/HttpClient.h"
#include "platform/views/ImageView.h"
#include "platform/views/ProgressHUD.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/Storyboard.h"

#include <QJsonArray>
#include <QUrl>

UI_REGISTER_VIEW_CONTROLLER(KTRootViewController);

namespace {
enum class Role { SignedOut, Learner, Coach, Other };

Role currentRole()
{
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    if (!session->isLogin())
        return Role::SignedOut;
    const std::shared_ptr<KTUserInfo> user = session->obj_UserInfo();
    const KTB_UserModel* app = user ? user->firstUserApp() : nullptr;
    switch (app ? app->role() : KTB_UserModel::Role::Other) {
    case KTB_UserModel::Role::Learner:
        return Role::Learner;
    case KTB_UserModel::Role::Coach:
        return Role::Coach;
    case KTB_UserModel::Role::Other:
        break;
    }
    return Role::Other;
}

QString shortVersion()
{
    return ui::Bundle::main().infoDictionary().value(QStringLiteral("CFBundleShortVersionString")).toString();
}
}  // namespace

KTRootViewController::KTRootViewController()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTRootViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    view_Middle_ = outlet<ui::View>(QStringLiteral("view_Middle"));
    imgV_Bottom_ = outlet<ui::ImageView>(QStringLiteral("imgV_Bottom"));
    scrolCus_ = outlet<ui::BannerCarousel>(QStringLiteral("scrolCus"));

    if (isShortScreen())
        flashViewScroll();

    auto frameOf = [this](int tag) {
        ui::View* v = view_Middle_ ? view_Middle_->viewWithTag(tag) : nullptr;
        return v ? v->frame() : ui::Rect{};
    };
    rect_btnLearn = frameOf(kLearnTag);
    rect_labLearn = frameOf(kLearnTag + kLabelOffset);
    rect_btnTeach = frameOf(kTeachTag);
    rect_labTeach = frameOf(kTeachTag + kLabelOffset);
    rect_btnNotification = frameOf(kNotificationTag);
    rect_labNotification = frameOf(kNotificationTag + kLabelOffset);

    BannerHelper::fillBanner(this, scrolCus_, BannerHelper::Rule::NetworkFirst);

    if (RememberedLogin::isRememberOn()) {
        const QString uid = RememberedLogin::rememberedUid();
        // The secret store may be slow to answer: the screen does not wait for it, and the
        // sign-in goes out when the password has come.
        if (!uid.isNull()) {
            RememberedLogin::rememberedPassword(this, ui::guard(this, [this, uid](const QString& password) {
                // An empty stored text is a value too; only a missing one stops the sign-in.
                if (password.isNull())
                    return;
                KTSingletonClass::sendLoginWithUid(uid, password, false,
                                                   ui::guard(this, [this] { flashViewStatus(); }));
            }));
        }
    }
}

void KTRootViewController::viewWillAppear(bool animated)
{
    KTSuperViewController::viewWillAppear(animated);
    flashViewStatus();
}

void KTRootViewController::flashViewScroll()
{
    moveToFoot(imgV_Bottom_);
}

void KTRootViewController::flashViewStatus()
{
    if (!view_Middle_)
        return;
    auto place = [this](int tag, bool shown, const ui::Rect* button, const ui::Rect* label) {
        ui::View* b = view_Middle_->viewWithTag(tag);
        ui::View* l = view_Middle_->viewWithTag(tag + kLabelOffset);
        for (ui::View* v : {b, l}) {
            if (v)
                v->setHidden(!shown);
        }
        if (b && button)
            b->setFrame(*button);
        if (l && label)
            l->setFrame(*label);
    };
    switch (currentRole()) {
    case Role::SignedOut:
        place(kLearnTag, true, &rect_btnLearn, &rect_labLearn);
        place(kTeachTag, true, &rect_btnTeach, &rect_labTeach);
        place(kNotificationTag, true, &rect_btnNotification, &rect_labNotification);
        break;
    case Role::Learner:
        place(kLearnTag, true, nullptr, nullptr);
        place(kTeachTag, false, nullptr, nullptr);
        place(kNotificationTag, true, &rect_btnTeach, &rect_labTeach);
        break;
    case Role::Coach:
        place(kLearnTag, false, nullptr, nullptr);
        place(kTeachTag, true, &rect_btnLearn, &rect_labLearn);
        place(kNotificationTag, true, &rect_btnTeach, &rect_labTeach);
        break;
    case Role::Other:
        place(kLearnTag, false, nullptr, nullptr);
        place(kTeachTag, false, nullptr, nullptr);
        place(kNotificationTag, true, &rect_btnLearn, &rect_labLearn);
        break;
    }
}

void KTRootViewController::buttonClicked(ui::View* sender)
{
    const int tag = sender ? sender->tag() : 0;
    const bool signedIn = KTSingletonClass::shareSingletonClass()->isLogin();
    auto section = [&](const QString& name) {
        if (signedIn)
            performSegue(QStringLiteral("SEGUE_PUSH_%1").arg(name), nullptr);
        else
            performSegue(QStringLiteral("SEGUE_MODEL_Login"), this);
    };
    switch (tag) {
    case kMenuTag:
        menuList();
        break;
    case kGuideTag:
        performSegue(QStringLiteral("SEGUE_PUSH_Guide"), nullptr);
        break;
    case kPracticeTag:
        performSegue(QStringLiteral("SEGUE_PUSH_Practice"), nullptr);
        break;
    case kLearnTag:
        section(QStringLiteral("Learn"));
        break;
    case kTeachTag:
        section(QStringLiteral("Teach"));
        break;
    case kNotificationTag:
        section(QStringLiteral("Notification"));
        break;
    default:
        break;
    }
}

void KTRootViewController::menuList()
{
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    QList<std::shared_ptr<PZMenuItem>> items;
    items << PZMenuItem::itemMake(QStringLiteral("Z_CommonImage_ItemSelf"), QStringLiteral("个人资料"), 1);
    if (session->isLogin())
        items << PZMenuItem::itemMake(QStringLiteral("Z_CommonImage_ItemChange"), QStringLiteral("修改密码"), 2);
    items << PZMenuItem::itemMake(QStringLiteral("Z_CommonImage_ItemFeed"), QStringLiteral("意见反馈"), 3);
    if (session->isCan())
        items << PZMenuItem::itemMake(QStringLiteral("Z_CommonImage_ItemUpdate"), QStringLiteral("版本更新"), 4);

    auto header = ui::guard(this, [this](float) -> ui::View* {
        KTSingletonClass* current = KTSingletonClass::shareSingletonClass();
        const std::shared_ptr<KTUserInfo> user = current->obj_UserInfo();
        const QString title = current->isLogin()
                                  ? QStringLiteral("%1\n注销登录").arg(user ? user->str_username() : QString())
                                  : QStringLiteral("立即登录");
        const auto signOut = ui::guard(this, [this] { signOutAndPresentLogin(); });
        return KTRootMenuHeader::installWithHead(QString(), title, [signOut](KTRootMenuHeader* head) {
            // The menu holding the header closes first.
            for (QWidget* w = head; w; w = w->parentWidget()) {
                if (auto* menu = qobject_cast<PZPopMenu*>(w)) {
                    menu->dismiss();
                    break;
                }
            }
            signOut();
        });
    });
    auto handle = ui::guard(this, [this](std::shared_ptr<PZMenuItem> item, const ui::IndexPath&) {
        if (!item)
            return;
        switch (item->index_Item) {
        case 1:
            if (KTSingletonClass::shareSingletonClass()->isLogin())
                performSegue(QStringLiteral("SEGUE_PUSH_Self"), nullptr);
            else
                performSegue(QStringLiteral("SEGUE_MODEL_Login"), this);
            break;
        case 2:
            performSegue(QStringLiteral("SEGUE_PUSH_Change"), nullptr);
            break;
        case 3:
            performSegue(QStringLiteral("SEGUE_PUSH_FeedBack"), nullptr);
            break;
        case 4:
            checkVersion();
            break;
        default:
            break;
        }
    });
    if (PZPopMenu* menu = PZPopMenu::installPopMenuWithItems(items, header, handle))
        menu->show();
}

void KTRootViewController::signOutAndPresentLogin()
{
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    if (session->isLogin()) {
        session->setIsLogin(false);
        session->setObj_UserInfo(std::make_unique<KTUserInfo>());
    }
    presentLogin();
}

void KTRootViewController::presentLogin()
{
    ui::Storyboard* storyboard = ui::Storyboard::storyboardWithName(QStringLiteral("Main"));
    ui::ViewController* login =
        storyboard ? storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("Nav_Login")) : nullptr;
    if (login)
        presentViewController(login, true, [] {});
}

void KTRootViewController::checkVersion()
{
    ui::ProgressHUD::showWithStatus(Messages::kLoading, true);
    const QJsonObject fields{
        {QStringLiteral("version"), KTSingletonClass::versionText()},
        {QStringLiteral("imei"), KTSingletonClass::shareSingletonClass()->str_DeviceStatic()},
        {QStringLiteral("softname"), QStringLiteral("Qomar学车")},
    };
    AppStoreLookup::lookup(
        fields,
        [self = ui::WeakRef<KTRootViewController>(this)](const QJsonValue& answer) {
            ui::ProgressHUD::dismiss();
            // An answer without a list, or with an empty one, counts as "another version".
            const QJsonArray results = answer.toObject().value(QStringLiteral("results")).toArray();
            const QJsonValue storeVersion = results.isEmpty() ? QJsonValue() : results.first().toObject().value("version");
            if (storeVersion.isString() && storeVersion.toString() == shortVersion()) {
                auto* alert = new ui::AlertView(QStringLiteral("版本检测"), QStringLiteral("当前已经是最新版本"), nullptr,
                                                Messages::kTipButton);
                alert->show();
                return;
            }
            Messages::showTipAlert(QStringLiteral("发现最新版本，请立即更新"), kStoreAlertTag, self.get());
        },
        [](const ui::HttpFailure&) { ui::ProgressHUD::showErrorWithStatus(Messages::kLoadFailed); });
}

void KTRootViewController::clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == kStoreAlertTag && buttonIndex == 0)
        ui::Application::sharedApplication()->openURL(QUrl(AppStoreLookup::pageURL()));
}
