#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

// One learner's comment on a coach ("comments" of "KRQM3025").
// "Unchanged" fields keep the answer's value as it came (null counts as no value); read them
// with Read::textOrEmpty to show them.
class KTE_TeacherCommentModel : public Value {
public:
    // A record filled from one answer entry (the entries in the order of the field table).
    static std::shared_ptr<KTE_TeacherCommentModel> withAnswer(const QJsonObject& entry);

    qint64 index_attitude() const { return index_attitude_; }
    void setIndex_attitude(qint64 value) { index_attitude_ = value; }
    QJsonValue str_comment() const { return str_comment_; }
    void setStr_comment(const QJsonValue& value) { str_comment_ = value; }
    QJsonValue str_datetime() const { return str_datetime_; }
    void setStr_datetime(const QJsonValue& value) { str_datetime_ = value; }
    qint64 index_health() const { return index_health_; }
    void setIndex_health(qint64 value) { index_health_ = value; }
    QJsonValue str_sendername() const { return str_sendername_; }
    void setStr_sendername(const QJsonValue& value) { str_sendername_ = value; }
    qint64 index_skill() const { return index_skill_; }
    void setIndex_skill(qint64 value) { index_skill_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    qint64 index_attitude_ = 0;
    QJsonValue str_comment_;
    QJsonValue str_datetime_;
    qint64 index_health_ = 0;
    QJsonValue str_sendername_;
    qint64 index_skill_ = 0;
};
