#include "platform/navigation/Application.h"
#include "platform/navigation/ApplicationPrivate.h"

#include "platform/data/Bundle.h"
#include "platform/system/KitCalls.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Scheduler.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/AlertView.h"
#include "platform/views/Font.h"
#include "platform/views/ScreenLog.h"
#include "platform/navigation/ViewController.h"
#include "platform/navigation/Window.h"

#include <QApplication>
#include <exception>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace ui {

namespace {
std::unique_ptr<Application>& slot()
{
    static std::unique_ptr<Application> app;
    return app;
}

// Whether web addresses and calls go on to the desktop (tests keep them inside).
bool opensExternally = true;
}  // namespace

Application* Application::sharedApplication()
{
    if (!slot())
        slot().reset(new Application());
    return slot().get();
}

void ApplicationPrivate::reset()
{
    slot().reset(new Application());
}

void ApplicationPrivate::setOpensURLsExternally(bool on)
{
    opensExternally = on;
}

Application::Application() = default;

bool Application::launch(ApplicationDelegate* delegate, const QVariantMap& launchOptions, const QString& storyboardName)
{
    delegate_ = delegate;
    if (!delegate)
        return false;

    auto* window = new Window();
    delegate->setWindow(window);

    // The main storyboard's first screen fills the window unless the delegate's launch put
    // another screen there. It is made only then: a navigation stack loads its root screen's
    // view as soon as it is made, and a screen that is replaced must never have loaded.
    launching_ = true;
    const bool result = delegate->didFinishLaunchingWithOptions(this, launchOptions);
    launching_ = false;

    if (Window* w = delegate->window()) {
        if (!w->rootViewController()) {
            QString name = storyboardName;
            if (name.isEmpty())
                name = Bundle::main().infoDictionary().value(QStringLiteral("UIMainStoryboardFile")).toString();
            if (name.isEmpty())
                name = QStringLiteral("Main");
            if (Storyboard* storyboard = Storyboard::storyboardWithName(name))
                if (ViewController* initial = storyboard->instantiateInitialViewController())
                    w->setRootViewController(initial);
        }
        w->makeKeyAndVisible();
    }
    becomeActive();
    return result;
}

void Application::setApplicationIconBadgeNumber(int number)
{
    KitCalls::record(QStringLiteral("application"), QStringLiteral("setApplicationIconBadgeNumber"),
                     {{QStringLiteral("number"), number}});
    badge_ = number;
}

bool Application::canOpenURL(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || (scheme == QLatin1String("tel") && !url.path().isEmpty()));
}

bool Application::openURL(const QUrl& url)
{
    KitCalls::record(QStringLiteral("application"), QStringLiteral("openURL"),
                     {{QStringLiteral("url"), url.toString()}});
    if (!canOpenURL(url))
        return false;
    opened_.append(url);
    if (url.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) == 0)
        showCallSheet(url);
    else if (opensExternally)
        QDesktopServices::openUrl(url);
    return true;
}

void Application::showCallSheet(const QUrl& url)
{
    const QString number = url.path();
    auto* sheet = new AlertView(number, QString(), nullptr, QString::fromUtf8(kCancelButtonTitle),
                                {QString::fromUtf8(kCallButtonTitle)});
    QPointer<Application> self(this);
    sheet->setHandler([self, url, number](int index) {
        if (index != 1 || !self)
            return;
        KitCalls::record(QStringLiteral("application"), QStringLiteral("call"), {{QStringLiteral("url"), url.toString()}});
        // The desktop answers whether something took the address.
        if (opensExternally && QDesktopServices::openUrl(url))
            return;
        auto* note = new AlertView(number, QString::fromUtf8(kCannotCallMessage), nullptr, QStringLiteral("好"));
        note->show();
    });
    sheet->show();
}

void Application::registerUserNotificationSettings(const UserNotificationSettings& settings)
{
    NotificationPermission::shared().registerUserNotificationSettings(
        settings, guard(this, [this](const UserNotificationSettings& granted) {
            if (delegate_)
                delegate_->didRegisterUserNotificationSettings(this, granted);
        }));
}

namespace {
// A push registration's answer goes to the delegate of the application that asked, while it lives.
auto tokenHandler(Application* app)
{
    return guard(app, [app](const QByteArray& token) {
        if (ApplicationDelegate* d = app->delegate())
            d->didRegisterForRemoteNotificationsWithDeviceToken(app, token);
    });
}

auto failureHandler(Application* app)
{
    return guard(app, [app](const QString& error) {
        if (ApplicationDelegate* d = app->delegate())
            d->didFailToRegisterForRemoteNotificationsWithError(app, error);
    });
}
}  // namespace

void Application::registerForRemoteNotifications()
{
    NotificationPermission::shared().registerForRemoteNotifications(tokenHandler(this), failureHandler(this));
}

void Application::registerForRemoteNotificationTypes(UserNotificationTypes types)
{
    NotificationPermission::shared().registerForRemoteNotificationTypes(types, tokenHandler(this),
                                                                        failureHandler(this));
}

void Application::receiveRemoteNotification(const QJsonObject& userInfo)
{
    if (delegate_)
        delegate_->didReceiveRemoteNotification(this, userInfo);
}

void Application::resignActive()
{
    if (state_ != State::Active)
        return;
    state_ = State::Inactive;
    if (delegate_)
        delegate_->applicationWillResignActive(this);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kWillResignActiveNotification));
}

void Application::becomeActive()
{
    if (state_ == State::Active)
        return;
    state_ = State::Active;
    if (delegate_)
        delegate_->applicationDidBecomeActive(this);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kDidBecomeActiveNotification));
}

void Application::followSystemState()
{
    if (following_ || !qApp)
        return;
    following_ = true;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            becomeActive();
        else
            resignActive();
    });
}

namespace {
// The event loop's boundary: an exception must never unwind through Qt's event handling (that
// ends the process). One thrown by a handler (std::bad_alloc on a huge input, say) is dropped
// with a warning and the event counts as not handled; the code that can tell the user already
// caught what it could.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "application: an event handler threw: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "application: an event handler threw\n");
        }
        return false;
    }
};
}  // namespace

int applicationMain(int argc, char** argv, const std::function<ApplicationDelegate*()>& makeDelegate)
{
    FontDatabaseWarmUp fonts;
    GuardedApplication qtApp(argc, argv);
    fonts.applicationReady();
    const QStringList args = QCoreApplication::arguments();
    const bool exitAfterFirstFrame = args.contains(QStringLiteral("--exit-after-first-frame"));
    // --exit-after MS: quits through the event loop after MS milliseconds (a loop that is kept
    // busy quits late); --screen-log FILE: records the texts shown to the user (ScreenLog).
    const qsizetype exitAfterAt = args.indexOf(QStringLiteral("--exit-after"));
    const int exitAfterMs = exitAfterAt >= 0 ? args.value(exitAfterAt + 1).toInt() : 0;
    // --exit-when-settled MS: quits through the event loop once nothing has been to come for MS
    // milliseconds in a row: no task that runs once on the scheduler, so no request in flight
    // either (each arms its time-out there), and says so on the error output.
    const qsizetype settledAt = args.indexOf(QStringLiteral("--exit-when-settled"));
    const int settledMs = settledAt >= 0 ? args.value(settledAt + 1).toInt() : 0;
    const qsizetype screenLogAt = args.indexOf(QStringLiteral("--screen-log"));
    if (screenLogAt >= 0 && screenLogAt + 1 < args.size())
        ScreenLog::open(args.at(screenLogAt + 1));
    QVariantMap launchOptions;
    const qsizetype notificationAt = args.indexOf(QStringLiteral("--launch-notification"));
    if (notificationAt >= 0 && notificationAt + 1 < args.size()) {
        const QJsonObject notification = QJsonDocument::fromJson(args.at(notificationAt + 1).toUtf8()).object();
        if (!notification.isEmpty())
            launchOptions.insert(QString::fromLatin1(Application::kLaunchOptionsRemoteNotificationKey), notification);
    }

    Application* app = Application::sharedApplication();
    std::unique_ptr<ApplicationDelegate> delegate(makeDelegate());
    app->launch(delegate.get(), launchOptions);
    app->followSystemState();

    Window* window = delegate->window();
    if (!window) {
        std::fprintf(stderr, "application: the delegate kept no window\n");
        return 1;
    }
    if (exitAfterFirstFrame) {
        // Quit as soon as the window's first paint has gone through (the whole window,
        // root screen included, is drawn in that pass).
        struct FirstFrame : QObject {
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint && !done) {
                    done = true;
                    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                }
                return false;
            }
            bool done = false;
        };
        auto* filter = new FirstFrame;
        filter->setParent(window);
        window->installEventFilter(filter);
        window->update();
    }
    if (exitAfterMs > 0)
        QTimer::singleShot(exitAfterMs, qApp, &QCoreApplication::quit);
    // Watched by a timer of its own, off the scheduler, so the watch is not a task to come.
    QTimer settledWatch;
    if (settledMs > 0) {
        constexpr int kWatchMs = 20;
        QObject::connect(&settledWatch, &QTimer::timeout, qApp,
                         [&settledWatch, settledMs, started = Scheduler::instance().now(), quietMs = 0]() mutable {
                             quietMs = Scheduler::instance().hasPendingOnce() ? 0 : quietMs + kWatchMs;
                             if (quietMs < settledMs)
                                 return;
                             settledWatch.stop();
                             std::fprintf(stderr, "application: settled after %lld ms\n",
                                          static_cast<long long>(Scheduler::instance().now() - started));
                             QCoreApplication::quit();
                         });
        settledWatch.start(kWatchMs);
    }
    const int code = qtApp.exec();
    Application::sharedApplication()->setDelegate(nullptr);
    delegate.reset();
    return code;
}

}  // namespace ui
