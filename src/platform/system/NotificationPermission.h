#pragma once
#include "platform/system/SharedInstance.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ui {

// Kinds of notification, with the phone platform's bit values.
namespace UserNotificationType {
enum : unsigned { None = 0, Badge = 1u << 0, Sound = 1u << 1, Alert = 1u << 2 };
}
using UserNotificationTypes = unsigned;

struct UserNotificationSettings {
    UserNotificationTypes types = UserNotificationType::None;
    QStringList categories;
};

class LocalNotificationPermission;

// The system side of remote notifications: asking the user for permission (from system
// version 8 on) and registering with the push service for a device token. Answers come
// later, through the handlers; the application object passes them to its delegate.
class NotificationPermission : public SharedInstance<NotificationPermission, LocalNotificationPermission> {
public:
    using SettingsHandler = std::function<void(const UserNotificationSettings& granted)>;
    using TokenHandler = std::function<void(const QByteArray& deviceToken)>;
    using FailureHandler = std::function<void(const QString& error)>;

    virtual ~NotificationPermission() = default;

    virtual void registerUserNotificationSettings(const UserNotificationSettings& settings, SettingsHandler done) = 0;
    virtual UserNotificationSettings currentUserNotificationSettings() const = 0;
    virtual void registerForRemoteNotifications(TokenHandler done, FailureHandler failed) = 0;
    // The older road (before system version 8): types and registration in one call.
    virtual void registerForRemoteNotificationTypes(UserNotificationTypes types, TokenHandler done,
                                                    FailureHandler failed) = 0;
};

// Plays the user and the push service on the machine. The user grants what the settings
// ask for, limited by userAllows(); registration gives a 32-byte device token that stays
// the same for this kit, or fails when registrationFails() is on. Answers come on the
// scheduler. Every call is recorded (KitCalls "permission").
class LocalNotificationPermission : public NotificationPermission {
public:
    LocalNotificationPermission();

    void registerUserNotificationSettings(const UserNotificationSettings& settings, SettingsHandler done) override;
    UserNotificationSettings currentUserNotificationSettings() const override { return current_; }
    void registerForRemoteNotifications(TokenHandler done, FailureHandler failed) override;
    void registerForRemoteNotificationTypes(UserNotificationTypes types, TokenHandler done,
                                            FailureHandler failed) override;

    UserNotificationTypes userAllows() const { return userAllows_; }
    void setUserAllows(UserNotificationTypes types) { userAllows_ = types; }
    bool registrationFails() const { return fails_; }
    void setRegistrationFails(bool fails) { fails_ = fails; }
    QByteArray deviceToken() const { return token_; }

private:
    void answerRegistration(TokenHandler done, FailureHandler failed);

    UserNotificationSettings current_;
    UserNotificationTypes userAllows_ = UserNotificationType::Badge | UserNotificationType::Sound
                                        | UserNotificationType::Alert;
    bool fails_ = false;
    QByteArray token_;
};

}  // namespace ui
