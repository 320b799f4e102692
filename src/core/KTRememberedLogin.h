#pragma once
#include <QString>

// The remembered sign-in: the remember-me switch and the user id live in the user defaults,
// the password only in the system's secret store. When no secret store answers, the password
// is simply not remembered (and rememberedPassword() gives a null text).
class KTRememberedLogin {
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

    // Remembers both (after a successful sign-in or registration).
    static void remember(const QString& uid, const QString& password);
    // Remembers a new password only (after a password change); false when the store did not take it.
    static bool rememberPassword(const QString& password);

    KTRememberedLogin() = delete;
};
