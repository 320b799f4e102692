#pragma once
#include "core/Value.h"
#include "lessons/KTE_TeacherClassModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <memory>

// One work date of a coach ("workdates" of "KRQM3035") with its classes in answer order.
// "Unchanged" fields keep the answer's value as it came (null counts as no value).
class KTE_SubjectModel : public Value {
public:
    // A record filled from one work date; "duties" gives one class per element (an element
    // that is no dictionary an empty class, a value that is no list no classes).
    static std::shared_ptr<KTE_SubjectModel> withAnswer(const QJsonObject& entry);
    // Records of the work dates in answer order, the classes of all of them together no more
    // than `maxClasses` (and no more dates than a list of records keeps): the dates and
    // classes past those make no record.
    static QList<std::shared_ptr<KTE_SubjectModel>> listWithAnswer(const QJsonArray& dates, qsizetype maxClasses);

    QJsonValue str_date() const { return str_date_; }
    void setStr_date(const QJsonValue& value) { str_date_ = value; }
    QJsonValue str_subject() const { return str_subject_; }
    void setStr_subject(const QJsonValue& value) { str_subject_ = value; }
    QList<std::shared_ptr<KTE_TeacherClassModel>> arr_duties() const { return arr_duties_; }
    void setArr_duties(const QList<std::shared_ptr<KTE_TeacherClassModel>>& value) { arr_duties_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QJsonValue str_date_;
    QJsonValue str_subject_;
    QList<std::shared_ptr<KTE_TeacherClassModel>> arr_duties_;
};
