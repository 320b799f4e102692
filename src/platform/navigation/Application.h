#pragma once
#include "platform/system/NotificationPermission.h"
#include "platform/system/WeakRef.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace ui {

class Application;
class Window;

// What the application object tells the application's own code. The delegate owns the
// window the application object makes for it at launch.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual Window* window() const = 0;
    virtual void setWindow(Window* window) = 0;

    // The window holds the main storyboard's initial screen by now (it is shown when this
    // returns, unless the delegate put another root screen into the window).
    virtual bool didFinishLaunchingWithOptions(Application*, const QVariantMap&)
    {
        return true;
    }
    virtual void applicationWillResignActive(Application*) {}
    virtual void applicationDidBecomeActive(Application*) {}

    virtual void didRegisterUserNotificationSettings(Application*,
                                                     const UserNotificationSettings&) {}
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application*,
                                                                  const QByteArray&) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(Application*, const QString&) {}
    virtual void didReceiveRemoteNotification(Application*, const QJsonObject&) {}
};

// The application object: launch (window, main storyboard, delegate), the icon badge,
// opening URLs, remote-notification registration and delivery, and the active / inactive
// life cycle, whose changes go to the delegate and out as notices.
class Application : public QObject {
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };

    static Application* sharedApplication();

    ApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }

    // Makes the window and hands it to the delegate, runs the delegate's launch, puts the
    // initial screen of the main storyboard into the window unless the delegate put a root
    // screen there, shows the window and becomes active. A first screen that the delegate
    // replaces is therefore never made, let alone loaded. An empty storyboard name takes
    // "UIMainStoryboardFile" of the info dictionary, else "Main".
    bool launch(ApplicationDelegate* delegate, const QVariantMap& launchOptions = {},
                const QString& storyboardName = {});
    // True while the delegate's launch runs.
    bool isLaunching() const { return launching_; }

    // --- icon badge ---
    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int number);

    // --- URLs ---
    // Records the URL and opens it as the phone does. A web address goes to the desktop when
    // opening externally is on. A telephone address ("tel:") shows the call sheet inside the
    // window: the number with 取消 and 呼叫; 呼叫 hands the address to the desktop (when
    // opening externally is on), and where nothing there takes it, a second sheet says the
    // call cannot be made. Answers whether the URL could be opened (web and telephone
    // addresses).
    bool openURL(const QUrl& url);
    bool canOpenURL(const QUrl& url) const;
    QList<QUrl> openedURLs() const { return opened_; }

    // --- remote notifications (answers reach the delegate later) ---
    void registerUserNotificationSettings(const UserNotificationSettings& settings);
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(UserNotificationTypes types);
    // A remote notification arrives while the application runs.
    void receiveRemoteNotification(const QJsonObject& userInfo);

    // --- life cycle ---
    State applicationState() const { return state_; }
    // The application stops being the one in front (a call, the home button, another
    // window): the delegate hears applicationWillResignActive, then the notice goes out.
    void resignActive();
    void becomeActive();
    // Follows the Qt application's state (used by applicationMain, not by tests).
    void followSystemState();

    static constexpr const char* kLaunchOptionsRemoteNotificationKey = "LaunchOptionsRemoteNotification";
    static constexpr const char* kWillResignActiveNotification = "ApplicationWillResignActiveNotification";
    static constexpr const char* kDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";

    static constexpr const char* kCallButtonTitle = "呼叫";
    static constexpr const char* kCancelButtonTitle = "取消";
    static constexpr const char* kCannotCallMessage = "这台设备上没有能拨打电话的程序";

private:
    friend class ApplicationPrivate;
    Application();
    void showCallSheet(const QUrl& url);
    WeakRef<ApplicationDelegate> delegate_;
    int badge_ = 0;
    QList<QUrl> opened_;
    bool launching_ = false;
    bool following_ = false;
    State state_ = State::Inactive;
};

// The main loop. Makes the Qt application, the application object and the delegate,
// launches and runs until the last window closes; returns the exit code. Options:
//   --exit-after-first-frame       quit once the window has drawn its first frame
//   --exit-after MS                quit after MS milliseconds
//   --exit-when-settled MS         quit once nothing has been to come for MS milliseconds
//   --screen-log FILE              record the texts shown to the user
//   --launch-notification JSON     launch as if opened from this remote notification
int applicationMain(int argc, char** argv, const std::function<ApplicationDelegate*()>& makeDelegate);

}  // namespace ui
