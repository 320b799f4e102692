#include "schools/KTConplaintModel.h"

std::shared_ptr<KTConplaintModel> KTConplaintModel::conplaintWithDict(const QJsonObject& dict)
{
    auto record = std::make_shared<KTConplaintModel>();
    record->setValues(dict);
    return record;
}

const Value::FieldTable& KTConplaintModel::ownFields()
{
    static const FieldTable table = {
        textField("_complaint_desc", &KTConplaintModel::complaint_desc_),
        textField("_complaint_time", &KTConplaintModel::complaint_time_),
        textField("_examgroundcode", &KTConplaintModel::examgroundcode_),
        textField("_examgroundname", &KTConplaintModel::examgroundname_),
        textField("_ID", &KTConplaintModel::ID_),
        textField("_kscx", &KTConplaintModel::kscx_),
        textField("_ksrq", &KTConplaintModel::ksrq_),
        textField("_studentname", &KTConplaintModel::studentname_),
        textField("_ykrq", &KTConplaintModel::ykrq_),
        textField("_zt", &KTConplaintModel::zt_),
    };
    return table;
}
