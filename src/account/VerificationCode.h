#pragma once
#include <QJsonValue>
#include <QString>
#include <optional>

// A verification code the service sent back (password reset, account binding) and the
// account or ID-card number it was asked for. The service takes the follow-up request
// without the code, on the device's word, so the device compares strictly:
//   - the code is the answer value's text form: a text as it is, a number in decimal; an
//     absent, null or empty value, a flag, a list or an object gives no code, and then no
//     typed code matches;
//   - a typed code matches only when it is exactly the code (no trimming, no case folding)
//     and the request is for the same account or ID-card number the code was asked for.
// The code is a secret: it is never logged, shown or stored, and lives only as long as the
// screen that asked for it.
class VerificationCode {
public:
    static std::optional<QString> codeFrom(const QJsonValue& value);

    // Keeps the code of an accepted answer (or none, see above) for `holder`, replacing any
    // earlier one.
    void keep(const QJsonValue& value, const QString& holder);
    // Whether `typed` is the kept code and `holder` the one it was asked for.
    bool matches(const QString& typed, const QString& holder) const;
    bool hasCode() const { return code_.has_value(); }
    // Forgets the code (once the follow-up request was accepted).
    void drop();

private:
    std::optional<QString> code_;
    QString holder_;
};
