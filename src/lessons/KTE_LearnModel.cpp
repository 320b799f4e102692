#include "lessons/KTE_LearnModel.h"

std::shared_ptr<KTE_LearnModel> KTE_LearnModel::withAnswer(const QJsonObject& entry)
{
    return filled<KTE_LearnModel>(entry);
}

std::vector<const Value::FieldTable*> KTE_LearnModel::fieldTables() const
{
    static const FieldTable table = {
        jsonField("str_coachid", &KTE_LearnModel::str_coachid_).fromEntry("coachid"),
        jsonField("str_coachname", &KTE_LearnModel::str_coachname_).fromEntry("coachname"),
        jsonField("str_ordertypeid", &KTE_LearnModel::str_ordertypeid_).fromEntry("ordertypeid"),
        jsonField("str_ordertypename", &KTE_LearnModel::str_ordertypename_).fromEntry("ordertypename"),
        jsonField("str_schoolcode", &KTE_LearnModel::str_schoolcode_).fromEntry("schoolcode"),
        jsonField("str_schoolname", &KTE_LearnModel::str_schoolname_).fromEntry("schoolname"),
        jsonField("str_subjcet", &KTE_LearnModel::str_subjcet_).fromEntry("subject"),
    };
    return {&table};
}
