#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

// One bookable class of a work date (an entry of "duties").
// "Unchanged" fields keep the answer's value as it came (null counts as no value); read them
// with Read::textOrEmpty to show them.
class KTE_TeacherClassModel : public Value {
public:
    // A record filled from one answer entry (the entries in the order of the field table).
    static std::shared_ptr<KTE_TeacherClassModel> withAnswer(const QJsonObject& entry);
    // A class of the calendar: as withAnswer, with the work date's "subject" in str_ClassName.
    static std::shared_ptr<KTE_TeacherClassModel> withCalendarEntry(const QJsonObject& entry, const QJsonValue& subject);

    QJsonValue str_dutyid() const { return str_dutyid_; }
    void setStr_dutyid(const QJsonValue& value) { str_dutyid_ = value; }
    QJsonValue str_endtime() const { return str_endtime_; }
    void setStr_endtime(const QJsonValue& value) { str_endtime_ = value; }
    QJsonValue str_price() const { return str_price_; }
    void setStr_price(const QJsonValue& value) { str_price_ = value; }
    QJsonValue str_starttime() const { return str_starttime_; }
    void setStr_starttime(const QJsonValue& value) { str_starttime_ = value; }
    QJsonValue str_ClassName() const { return str_ClassName_; }
    void setStr_ClassName(const QJsonValue& value) { str_ClassName_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QJsonValue str_dutyid_;
    QJsonValue str_endtime_;
    QJsonValue str_price_;
    QJsonValue str_starttime_;
    QJsonValue str_ClassName_;
};
