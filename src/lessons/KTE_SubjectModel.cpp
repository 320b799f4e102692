#include "lessons/KTE_SubjectModel.h"

std::shared_ptr<KTE_SubjectModel> KTE_SubjectModel::withAnswer(const QJsonObject& entry)
{
    return filled<KTE_SubjectModel>(entry);
}

std::vector<const Value::FieldTable*> KTE_SubjectModel::fieldTables() const
{
    static const FieldTable table = {
        jsonField("str_subject", &KTE_SubjectModel::str_subject_).fromEntry("subject"),
        jsonField("str_date", &KTE_SubjectModel::str_date_).fromEntry("date"),
        recordListField("arr_duties", &KTE_SubjectModel::arr_duties_).fromEntry("duties"),
    };
    return {&table};
}
