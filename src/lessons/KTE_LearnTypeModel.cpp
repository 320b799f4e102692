#include "lessons/KTE_LearnTypeModel.h"

std::shared_ptr<KTE_LearnTypeModel> KTE_LearnTypeModel::withAnswer(const QJsonObject& entry)
{
    return filled<KTE_LearnTypeModel>(entry);
}

std::vector<const Value::FieldTable*> KTE_LearnTypeModel::fieldTables() const
{
    static const FieldTable table = {
        jsonField("str_typeid", &KTE_LearnTypeModel::str_typeid_).fromEntry("typeid"),
        jsonField("str_typename", &KTE_LearnTypeModel::str_typename_).fromEntry("typename"),
    };
    return {&table};
}
