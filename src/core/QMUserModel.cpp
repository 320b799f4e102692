#include "core/QMUserModel.h"

const Value::FieldTable& QMUserModel::ownFields()
{
    static const FieldTable table = {
        textField("_email", &QMUserModel::email_),
        textField("_icard", &QMUserModel::icard_),
        jsonField("_moreschool", &QMUserModel::moreschool_),
        textField("_name", &QMUserModel::name_),
        textField("_phone", &QMUserModel::phone_),
        textField("_pwd", &QMUserModel::pwd_, /*archived=*/false),
        textField("_sex", &QMUserModel::sex_),
        textField("_uid", &QMUserModel::uid_),
        textField("_username", &QMUserModel::username_),
        flagField("_hasLogin", &QMUserModel::hasLogin_),
        jsonField("_imagesJson", &QMUserModel::imagesJson_),
        textField("_appid", &QMUserModel::appid_),
        textField("_channel_id", &QMUserModel::channel_id_),
        textField("_user_id", &QMUserModel::user_id_),
    };
    return table;
}

std::vector<const Value::FieldTable*> QMUserModel::fieldTables() const
{
    return {&ownFields()};
}

std::shared_ptr<QMUserModel> QMUserModel::userWithDict(const QJsonObject& dict)
{
    auto user = std::make_shared<QMUserModel>();
    user->setValues(dict);
    return user;
}
