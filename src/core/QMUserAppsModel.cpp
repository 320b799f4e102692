#include "core/QMUserAppsModel.h"

std::shared_ptr<QMUserAppsModel> QMUserAppsModel::userAppsWithDict(const QJsonObject& dict)
{
    auto apps = std::make_shared<QMUserAppsModel>();
    apps->setValues(dict);
    return apps;
}

const Value::FieldTable& QMUserAppsModel::ownFields()
{
    static const FieldTable table = {
        textField("_appcode", &QMUserAppsModel::appcode_),
        textField("_appname", &QMUserAppsModel::appname_),
        textField("_auth", &QMUserAppsModel::auth_),
        textField("_durl", &QMUserAppsModel::durl_),
        textField("_recordcode", &QMUserAppsModel::recordcode_),
        textField("_schoolcode", &QMUserAppsModel::schoolcode_),
        textField("_schoolname", &QMUserAppsModel::schoolname_),
        textField("_syscode", &QMUserAppsModel::syscode_),
        textField("_usercode", &QMUserAppsModel::usercode_),
        textField("_weburl", &QMUserAppsModel::weburl_),
    };
    return table;
}

std::vector<const Value::FieldTable*> QMUserAppsModel::fieldTables() const
{
    return {&ownFields()};
}
