#include "lessons/KTE_TeacherCommentModel.h"

std::shared_ptr<KTE_TeacherCommentModel> KTE_TeacherCommentModel::withAnswer(const QJsonObject& entry)
{
    return filled<KTE_TeacherCommentModel>(entry);
}

std::vector<const Value::FieldTable*> KTE_TeacherCommentModel::fieldTables() const
{
    static const FieldTable table = {
        integerField("index_attitude", &KTE_TeacherCommentModel::index_attitude_).fromEntry("attitude"),
        jsonField("str_comment", &KTE_TeacherCommentModel::str_comment_).fromEntry("comment"),
        jsonField("str_datetime", &KTE_TeacherCommentModel::str_datetime_).fromEntry("datetime"),
        integerField("index_health", &KTE_TeacherCommentModel::index_health_).fromEntry("health"),
        jsonField("str_sendername", &KTE_TeacherCommentModel::str_sendername_).fromEntry("sendername"),
        integerField("index_skill", &KTE_TeacherCommentModel::index_skill_).fromEntry("skill"),
    };
    return {&table};
}
