#include "lessons/KTE_WaiteModel.h"

#include "core/KTSingletonClass.h"

std::shared_ptr<KTE_WaiteModel> KTE_WaiteModel::withAnswer(const QJsonObject& entry)
{
    return filled<KTE_WaiteModel>(entry);
}

std::vector<const Value::FieldTable*> KTE_WaiteModel::fieldTables() const
{
    static const FieldTable table = {
        jsonField("str_date", &KTE_WaiteModel::str_date_).fromEntry("date"),
        jsonField("str_starttime", &KTE_WaiteModel::str_starttime_).fromEntry("starttime"),
        jsonField("str_endtime", &KTE_WaiteModel::str_endtime_).fromEntry("endtime"),
        jsonField("str_schoolname", &KTE_WaiteModel::str_schoolname_).fromEntry("schoolname"),
        jsonField("str_schoolcode", &KTE_WaiteModel::str_schoolcode_).fromEntry("schoolcode"),
        jsonField("str_coachname", &KTE_WaiteModel::str_coachname_).fromEntry("coachname"),
        jsonField("str_coachmobile", &KTE_WaiteModel::str_coachmobile_).fromEntry("coachmobile"),
        // The subject's name by the subject table, from the value's text form.
        Field{QStringLiteral("str_Subject"), QStringLiteral("subject"),
              [](const Value& v) { return QJsonValue(static_cast<const KTE_WaiteModel&>(v).str_Subject_); },
              [](Value& v, const QJsonValue& value) {
                  static_cast<KTE_WaiteModel&>(v).str_Subject_ =
                      KTSingletonClass::cacluteSubject(QJsonValue(Read::textOrEmpty(value)));
              },
              false},
        jsonField("str_Price", &KTE_WaiteModel::str_Price_).fromEntry("price"),
        jsonField("str_orderid", &KTE_WaiteModel::str_orderid_).fromEntry("orderid"),
        flagField("bol_paystatus", &KTE_WaiteModel::bol_paystatus_).fromEntry("paystatus"),
        flagField("bol_cancleable", &KTE_WaiteModel::bol_cancleable_).fromEntry("cancleable"),
    };
    return {&table};
}
