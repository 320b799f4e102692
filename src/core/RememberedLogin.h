#pragma once
#include <QString>
#include <functional>

class QObject;

// The remembered sign-in: the remember-me switch and the user id live in the user defaults,
// the password only in the system's secret store. When no secret store answers, the password
// is simply not remembered (and rememberedPassword() gives a null text).
class RememberedLogin {
public:
    static constexpr const char* kHaveSaveKey = "kHaveSaveKey";
    static constexpr const char* kUidSaveKey = "kUidSaveKey";
    static constexpr const char* kPwdSaveKey = "kPwdSaveKey";
    // The secret-store schema the password is kept under.
    static constexpr const char* kSecretSchema = "app.drivingschool.secret";

    // The remember-me switch ("kHaveSaveKey").
    static bool isRememberOn();
    static void setRememberOn(bool on);

    // The user id last signed in or registered with; null when none.
    static QString rememberedUid();
    // The password last signed in, registered or changed to; null when none (or when the
    // secret store does not answer).
    static QString rememberedPassword();
    // The same without waiting for the store: `completion` runs later on the main thread,
    // while `context` lives.
    static void rememberedPassword(QObject* context, std::function<void(const QString& password)> completion);

    // Remembers both (after a successful sign-in or registration); the password goes to the
    // secret store without waiting for it.
    static void remember(const QString& uid, const QString& password);
    // Remembers a new password only (after a password change); false when the store did not take it.
    static bool rememberPassword(const QString& password);

    RememberedLogin() = delete;
};
