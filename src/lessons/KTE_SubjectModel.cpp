#include "lessons/KTE_SubjectModel.h"

#include <algorithm>

std::shared_ptr<KTE_SubjectModel> KTE_SubjectModel::withAnswer(const QJsonObject& entry)
{
    return filled<KTE_SubjectModel>(entry);
}

QList<std::shared_ptr<KTE_SubjectModel>> KTE_SubjectModel::listWithAnswer(const QJsonArray& dates, qsizetype maxClasses)
{
    QList<std::shared_ptr<KTE_SubjectModel>> list;
    qsizetype room = maxClasses;
    const qsizetype count = std::min<qsizetype>(dates.size(), kMaxListRecords);
    for (qsizetype i = 0; i < count && room > 0; ++i) {
        QJsonObject entry = dates.at(i).toObject();
        // The classes are read here, as many as there is room for.
        const QJsonArray duties = entry.take(QStringLiteral("duties")).toArray();
        auto date = withAnswer(entry);
        date->arr_duties_ = filledList<KTE_TeacherClassModel>(duties, room);
        room -= date->arr_duties_.size();
        list.append(std::move(date));
    }
    return list;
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
