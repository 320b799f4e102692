#include "account/KTVerificationCode.h"

#include "core/Read.h"

std::optional<QString> KTVerificationCode::codeFrom(const QJsonValue& value)
{
    QString code;
    if (value.isString())
        code = value.toString();
    else if (value.isDouble())
        code = Read::numberText(value.toDouble());
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

void KTVerificationCode::keep(const QJsonValue& value, const QString& holder)
{
    code_ = codeFrom(value);
    holder_ = code_ ? holder : QString();
}

bool KTVerificationCode::matches(const QString& typed, const QString& holder) const
{
    return code_ && typed == *code_ && holder == holder_;
}

void KTVerificationCode::drop()
{
    code_.reset();
    holder_.clear();
}
