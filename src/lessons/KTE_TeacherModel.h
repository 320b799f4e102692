#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

// One coach of the coach list ("datas" of "KRQM3020"), with the subject the list showed.
// "Unchanged" fields keep the answer's value as it came (null counts as no value); read them
// with Read::textOrEmpty to show them.
class KTE_TeacherModel : public Value {
public:
    // A record filled from one answer entry; `subject` is the subject the list showed ("2" or "3").
    static std::shared_ptr<KTE_TeacherModel> withAnswer(const QJsonObject& entry, const QString& subject);

    QJsonValue str_coachid() const { return str_coachid_; }
    void setStr_coachid(const QJsonValue& value) { str_coachid_ = value; }
    QJsonValue str_coachname() const { return str_coachname_; }
    void setStr_coachname(const QJsonValue& value) { str_coachname_ = value; }
    QJsonValue str_coachsex() const { return str_coachsex_; }
    void setStr_coachsex(const QJsonValue& value) { str_coachsex_ = value; }
    qint64 index_coachstar() const { return index_coachstar_; }
    void setIndex_coachstar(qint64 value) { index_coachstar_ = value; }
    QJsonValue str_mobile() const { return str_mobile_; }
    void setStr_mobile(const QJsonValue& value) { str_mobile_ = value; }
    QJsonValue str_school() const { return str_school_; }
    void setStr_school(const QJsonValue& value) { str_school_ = value; }
    QString str_coachImg() const { return str_coachImg_; }
    void setStr_coachImg(const QString& value) { str_coachImg_ = value; }
    qint64 index_teachage() const { return index_teachage_; }
    void setIndex_teachage(qint64 value) { index_teachage_ = value; }
    QString subject() const { return subject_; }
    void setSubject(const QString& value) { subject_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QJsonValue str_coachid_;
    QJsonValue str_coachname_;
    QJsonValue str_coachsex_;
    qint64 index_coachstar_ = 0;
    QJsonValue str_mobile_;
    QJsonValue str_school_;
    QString str_coachImg_;
    qint64 index_teachage_ = 0;
    QString subject_;
};
