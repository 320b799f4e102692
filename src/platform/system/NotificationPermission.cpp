#include "platform/system/NotificationPermission.h"

#include "platform/system/KitCalls.h"
#include "platform/system/Scheduler.h"

#include <QRandomGenerator>

namespace ui {

LocalNotificationPermission::LocalNotificationPermission()
{
    token_.resize(32);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token_.data()), 8);
}

void LocalNotificationPermission::registerUserNotificationSettings(const UserNotificationSettings& settings,
                                                                   SettingsHandler done)
{
    KitCalls::record(QStringLiteral("permission"), QStringLiteral("registerUserNotificationSettings"),
                     {{QStringLiteral("types"), settings.types},
                      {QStringLiteral("categories"), settings.categories}});
    current_ = UserNotificationSettings{settings.types & userAllows_, settings.categories};
    const UserNotificationSettings granted = current_;
    after(0, [done, granted] {
        if (done)
            done(granted);
    });
}

void LocalNotificationPermission::registerForRemoteNotifications(TokenHandler done, FailureHandler failed)
{
    KitCalls::record(QStringLiteral("permission"), QStringLiteral("registerForRemoteNotifications"));
    answerRegistration(std::move(done), std::move(failed));
}

void LocalNotificationPermission::registerForRemoteNotificationTypes(UserNotificationTypes types, TokenHandler done,
                                                                     FailureHandler failed)
{
    KitCalls::record(QStringLiteral("permission"), QStringLiteral("registerForRemoteNotificationTypes"),
                     {{QStringLiteral("types"), types}});
    current_ = UserNotificationSettings{types & userAllows_, {}};
    answerRegistration(std::move(done), std::move(failed));
}

void LocalNotificationPermission::answerRegistration(TokenHandler done, FailureHandler failed)
{
    const bool fails = fails_;
    const QByteArray token = token_;
    after(0, [done, failed, fails, token] {
        if (fails) {
            if (failed)
                failed(QStringLiteral("no valid push service for this application"));
        } else if (done) {
            done(token);
        }
    });
}

}  // namespace ui
