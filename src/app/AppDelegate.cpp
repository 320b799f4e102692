#include "app/AppDelegate.h"

#include "AppConfig.h"
#include "app/KTWelcomeViewController.h"
#include "core/Messages.h"
#include "core/BMKPoiManager.h"
#include "core/KTSingletonClass.h"
#include "core/QMBaseTool.h"
#include "core/QMSingleTool.h"
#include "core/QMUserModel.h"
#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "platform/system/WeakRef.h"
#include "platform/views/AlertView.h"
#include "platform/system/AnalyticsKit.h"
#include "platform/system/Device.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/system/MapKit.h"
#include "platform/scenes/Storyboard.h"
#include "platform/data/UserDefaults.h"
#include "platform/navigation/ViewController.h"
#include "platform/navigation/Window.h"

namespace {
constexpr ui::UserNotificationTypes kNotificationTypes =
    ui::UserNotificationType::Badge | ui::UserNotificationType::Sound | ui::UserNotificationType::Alert;
}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    delete window_.data();
}

void AppDelegate::setWindow(ui::Window* window)
{
    if (window_ && window_ != window)
        delete window_.data();
    window_ = window;
}

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application* application, const QVariantMap& launchOptions)
{
    ui::AnalyticsKit::shared().startWithAppkey(QStringLiteral(APP_ANALYTICS_KEY), 1, QStringLiteral("IOS"));

    // The identifier at once; one the secret store kept from an earlier install takes over
    // when the store answers (the launch never waits for the store).
    ui::DeviceIdentifier::setReplacedHandler([](const QString& identifier) {
        KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic(identifier);
    });
    KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic(ui::DeviceIdentifier::deviceIdentifier());

    checkOnline();

    BMKPoiManager::shareBMKPoiManager()->startBaiduMap();

    if (window_)
        window_->setBackgroundColor(Qt::white);

    if (systemVersionNumber(ui::Device::currentDevice().systemVersion()) >= 8)
        application->registerUserNotificationSettings(ui::UserNotificationSettings{kNotificationTypes, {}});
    else
        application->registerForRemoteNotificationTypes(kNotificationTypes);

    ui::PushKit::shared().registerChannel(launchOptions, QStringLiteral(APP_PUSH_API_KEY), 0, false);

    const QString notificationKey = QString::fromLatin1(ui::Application::kLaunchOptionsRemoteNotificationKey);
    if (launchOptions.contains(notificationKey)) {
        const QVariant value = launchOptions.value(notificationKey);
        const QJsonObject notification = value.metaType() == QMetaType::fromType<QJsonObject>()
                                             ? value.toJsonObject()
                                             : QJsonObject::fromVariantMap(value.toMap());
        ui::PushKit::shared().handleNotification(notification);
    }

    application->setApplicationIconBadgeNumber(0);

    ui::UserDefaults& defaults = ui::UserDefaults::standard();
    if (!defaults.boolForKey(QLatin1String(kFirstLaunchKey))) {
        defaults.setBool(true, QLatin1String(kFirstLaunchKey));
        defaults.synchronize();
        auto* welcome = new KTWelcomeViewController();
        ui::Window* window = window_;
        welcome->setHandleWelcome(ui::guard(window, [window] {
            ui::Storyboard* storyboard = ui::Storyboard::storyboardWithName(QStringLiteral("Main"));
            if (ui::ViewController* initial = storyboard ? storyboard->instantiateInitialViewController() : nullptr)
                window->setRootViewController(initial);
        }));
        if (window_)
            window_->setRootViewController(welcome);
        else
            delete welcome;
    }
    return true;
}

void AppDelegate::checkOnline()
{
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    const QJsonObject params{
        {QStringLiteral("version"), KTSingletonClass::versionText()},
        {QStringLiteral("imei"), session->str_DeviceStatic()},
        {QStringLiteral("softname"), QStringLiteral("Qomar学车ios")},
    };
    // No overlay, the code is not examined, a failure is silent.
    ServiceRequest::send(QLatin1String(kOnlineCheckCode), params, ServiceRequest::kAlertTag, nullptr, nullptr,
                         [](const QJsonObject& answer) {
                             const QJsonObject record = ServiceRequest::firstRecord(answer);
                             const bool online = Read::integer(record.value(QStringLiteral("online"))) == 1;
                             KTSingletonClass::shareSingletonClass()->setIsCan(online);
                         },
                         ServiceRequest::silent());
}

void AppDelegate::didRegisterUserNotificationSettings(ui::Application* application, const ui::UserNotificationSettings&)
{
    // Whatever the user granted.
    application->registerForRemoteNotifications();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(ui::Application*, const QByteArray& deviceToken)
{
    ui::PushKit& push = ui::PushKit::shared();
    push.registerDeviceToken(deviceToken);
    push.setDelegate(this);
    push.bindChannel();
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(ui::Application*, const QString&)
{
}

void AppDelegate::didReceiveRemoteNotification(ui::Application*, const QJsonObject& userInfo)
{
    ui::PushKit::shared().handleNotification(userInfo);
    auto* alert = new ui::AlertView(QStringLiteral("消息通知"), notificationMessage(userInfo), nullptr,
                                    Messages::kTipButton);
    alert->show();
}

QString AppDelegate::notificationMessage(const QJsonObject& userInfo)
{
    const QJsonValue alert = userInfo.value(QStringLiteral("aps")).toObject().value(QStringLiteral("alert"));
    if (alert.isString())
        return alert.toString();
    // The push format also allows {"title": ..., "body": ...}: the body is the message.
    if (alert.isObject()) {
        const QJsonValue body = alert.toObject().value(QStringLiteral("body"));
        if (body.isString())
            return body.toString();
    }
    return QString();
}

void AppDelegate::onMethod(const QString&, const QJsonObject& response)
{
    const QString appid = Read::textOrEmpty(response, QStringLiteral("app_id"));
    const QString channelId = Read::textOrEmpty(response, QStringLiteral("channel_id"));
    const QString userId = Read::textOrEmpty(response, QStringLiteral("user_id"));

    std::shared_ptr<QMUserModel> user = QMBaseTool::currentUserInfo();
    user->setAppid(appid);
    user->setChannel_id(channelId);
    user->setUser_id(userId);
    QMBaseTool::saveUserInfo(user);

    QMSingleTool* tool = QMSingleTool::sharedInstance();
    tool->setAppid(appid);
    tool->setChannel_id(channelId);
    tool->setUser_id(userId);
}

void AppDelegate::applicationWillResignActive(ui::Application*)
{
    ui::MapKit::shared().mapViewWillBackground();
}

void AppDelegate::applicationDidBecomeActive(ui::Application*)
{
    ui::MapKit::shared().mapViewDidForeground();
}

double AppDelegate::systemVersionNumber(const QString& version)
{
    return QMSingleTool::systemVersionNumber(version);
}
