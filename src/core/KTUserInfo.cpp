#include "core/KTUserInfo.h"

#include "core/KTB_UserModel.h"
#include "core/Value.h"

#include <QJsonArray>

KTUserInfo::KTUserInfo() = default;
KTUserInfo::~KTUserInfo() = default;

std::unique_ptr<KTUserInfo> KTUserInfo::withAnswer(const QJsonObject& record)
{
    auto info = std::make_unique<KTUserInfo>();
    info->str_email_ = Value::textOf(record.value(QLatin1String("email")));
    info->str_icard_ = Value::textOf(record.value(QLatin1String("icard")));
    info->bol_moreschool_ = Value::flagOf(record.value(QLatin1String("moreschool")));
    info->str_name_ = Value::textOf(record.value(QLatin1String("name")));
    info->str_phone_ = Value::textOf(record.value(QLatin1String("phone")));
    info->str_pwd_ = Value::textOf(record.value(QLatin1String("pwd")));
    info->str_sex_ = Value::textOf(record.value(QLatin1String("sex")));
    info->str_uid_ = Value::textOf(record.value(QLatin1String("uid")));
    info->str_username_ = Value::textOf(record.value(QLatin1String("username")));
    const QJsonValue apps = record.value(QLatin1String("userapps"));
    if (apps.isArray()) {
        for (const QJsonValue& app : apps.toArray())
            info->arr_userapps_.append(KTB_UserModel::withAnswer(app.toObject()));
    }
    return info;
}

KTB_UserModel* KTUserInfo::firstUserApp() const
{
    return arr_userapps_.isEmpty() ? nullptr : arr_userapps_.first().get();
}
