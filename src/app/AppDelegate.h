#pragma once
#include "platform/navigation/Application.h"
#include "platform/system/PushKit.h"
#include "platform/navigation/Window.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

// The application delegate: the launch sequence, the online check, the push-notification
// callbacks and the life-cycle notices. It owns the application's one window.
class AppDelegate : public QObject, public ui::ApplicationDelegate, public ui::PushKitDelegate {
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    ui::Window* window() const override { return window_; }
    void setWindow(ui::Window* window) override;

    bool didFinishLaunchingWithOptions(ui::Application* application, const QVariantMap& launchOptions) override;
    void checkOnline();

    void didRegisterUserNotificationSettings(ui::Application* application,
                                             const ui::UserNotificationSettings& settings) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application* application,
                                                          const QByteArray& deviceToken) override;
    void didFailToRegisterForRemoteNotificationsWithError(ui::Application* application, const QString& error) override;
    void didReceiveRemoteNotification(ui::Application* application, const QJsonObject& userInfo) override;
    void onMethod(const QString& method, const QJsonObject& response) override;

    void applicationWillResignActive(ui::Application* application) override;
    void applicationDidBecomeActive(ui::Application* application) override;

    // The system version read as a number the way the phone reads it: the leading decimal
    // number of the text ("8.1.2" is 8.1, "10.3" is 10.3, text without one is 0).
    static double systemVersionNumber(const QString& version);
    // The text a remote notification shows: "alert" of its "aps" object when that is a text;
    // when "alert" is an object (title and body), its "body" text; otherwise empty.
    static QString notificationMessage(const QJsonObject& userInfo);

    static constexpr const char* kFirstLaunchKey = "FirstLaunch";
    static constexpr const char* kOnlineCheckCode = "KRQM106";

private:
    QPointer<ui::Window> window_;
};
