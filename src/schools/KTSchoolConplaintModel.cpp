#include "schools/KTSchoolConplaintModel.h"

std::shared_ptr<KTSchoolConplaintModel> KTSchoolConplaintModel::schoolConplaintWithDict(const QJsonObject& dict)
{
    auto record = std::make_shared<KTSchoolConplaintModel>();
    record->setValues(dict);
    return record;
}

const Value::FieldTable& KTSchoolConplaintModel::ownFields()
{
    static const FieldTable table = {
        textField("_content", &KTSchoolConplaintModel::content_),
        textField("_createtime", &KTSchoolConplaintModel::createtime_),
        textField("_ID", &KTSchoolConplaintModel::ID_),
        textField("_schoolid", &KTSchoolConplaintModel::schoolid_),
        textField("_schoolname", &KTSchoolConplaintModel::schoolname_),
        textField("_status", &KTSchoolConplaintModel::status_),
    };
    return table;
}
