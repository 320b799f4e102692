#include "lessons/KTE_TeacherClassModel.h"

std::shared_ptr<KTE_TeacherClassModel> KTE_TeacherClassModel::withAnswer(const QJsonObject& entry)
{
    return filled<KTE_TeacherClassModel>(entry);
}

std::shared_ptr<KTE_TeacherClassModel> KTE_TeacherClassModel::withCalendarEntry(const QJsonObject& entry,
                                                                               const QJsonValue& subject)
{
    auto record = std::make_shared<KTE_TeacherClassModel>();
    record->str_ClassName_ = subject.isNull() ? QJsonValue(QJsonValue::Undefined) : subject;
    record->setValues(entry);
    return record;
}

std::vector<const Value::FieldTable*> KTE_TeacherClassModel::fieldTables() const
{
    static const FieldTable table = {
        jsonField("str_dutyid", &KTE_TeacherClassModel::str_dutyid_).fromEntry("dutyid"),
        jsonField("str_endtime", &KTE_TeacherClassModel::str_endtime_).fromEntry("endtime"),
        jsonField("str_price", &KTE_TeacherClassModel::str_price_).fromEntry("price"),
        jsonField("str_starttime", &KTE_TeacherClassModel::str_starttime_).fromEntry("starttime"),
    };
    return {&table};
}
