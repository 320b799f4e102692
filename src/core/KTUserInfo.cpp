#include "core/KTUserInfo.h"

#include "core/KTB_UserModel.h"

KTUserInfo::KTUserInfo() = default;
KTUserInfo::~KTUserInfo() = default;

std::unique_ptr<KTUserInfo> KTUserInfo::withAnswer(const QJsonObject& record)
{
    auto info = std::make_unique<KTUserInfo>();
    info->setValues(record);
    return info;
}

std::vector<const Value::FieldTable*> KTUserInfo::fieldTables() const
{
    static const FieldTable table = {
        textField("str_email", &KTUserInfo::str_email_).fromEntry("email"),
        textField("str_icard", &KTUserInfo::str_icard_).fromEntry("icard"),
        flagField("bol_moreschool", &KTUserInfo::bol_moreschool_).fromEntry("moreschool"),
        textField("str_name", &KTUserInfo::str_name_).fromEntry("name"),
        textField("str_phone", &KTUserInfo::str_phone_).fromEntry("phone"),
        textField("str_pwd", &KTUserInfo::str_pwd_).fromEntry("pwd"),
        textField("str_sex", &KTUserInfo::str_sex_).fromEntry("sex"),
        textField("str_uid", &KTUserInfo::str_uid_).fromEntry("uid"),
        textField("str_username", &KTUserInfo::str_username_).fromEntry("username"),
        recordListField("arr_userapps", &KTUserInfo::arr_userapps_).fromEntry("userapps"),
    };
    return {&table};
}

KTB_UserModel* KTUserInfo::firstUserApp() const
{
    return arr_userapps_.isEmpty() ? nullptr : arr_userapps_.first().get();
}
