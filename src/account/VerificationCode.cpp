#include "account/VerificationCode.h"

#include "core/Read.h"

std::optional<QString> VerificationCode::codeFrom(const QJsonValue& value)
{
    const QString code = Read::textOrNumber(value);
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

void VerificationCode::keep(const QJsonValue& value, const QString& holder)
{
    code_ = codeFrom(value);
    holder_ = code_ ? holder : QString();
}

bool VerificationCode::matches(const QString& typed, const QString& holder) const
{
    return code_ && typed == *code_ && holder == holder_;
}

void VerificationCode::drop()
{
    code_.reset();
    holder_.clear();
}
