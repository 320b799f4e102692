#include "lessons/KTE_TeacherModel.h"

std::shared_ptr<KTE_TeacherModel> KTE_TeacherModel::withAnswer(const QJsonObject& entry, const QString& subject)
{
    auto record = filled<KTE_TeacherModel>(entry);
    record->subject_ = subject;
    return record;
}

std::vector<const Value::FieldTable*> KTE_TeacherModel::fieldTables() const
{
    static const FieldTable table = {
        jsonField("str_coachid", &KTE_TeacherModel::str_coachid_).fromEntry("coachid"),
        jsonField("str_coachname", &KTE_TeacherModel::str_coachname_).fromEntry("coachname"),
        jsonField("str_coachsex", &KTE_TeacherModel::str_coachsex_).fromEntry("coachsex"),
        integerField("index_coachstar", &KTE_TeacherModel::index_coachstar_).fromEntry("coachstar"),
        jsonField("str_mobile", &KTE_TeacherModel::str_mobile_).fromEntry("mobile"),
        jsonField("str_school", &KTE_TeacherModel::str_school_).fromEntry("school"),
        textOrEmptyField("str_coachImg", &KTE_TeacherModel::str_coachImg_).fromEntry("coachimg"),
        integerField("index_teachage", &KTE_TeacherModel::index_teachage_).fromEntry("teachage"),
    };
    return {&table};
}
