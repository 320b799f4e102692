#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

// One waiting booking of the learner ("datas" of "KRQM3045").
// "Unchanged" fields keep the answer's value as it came (null counts as no value); read them
// with Read::textOrEmpty to show them.
class KTE_WaiteModel : public Value {
public:
    // A record filled from one answer entry (the entries in the order of the field table).
    static std::shared_ptr<KTE_WaiteModel> withAnswer(const QJsonObject& entry);

    QJsonValue str_date() const { return str_date_; }
    void setStr_date(const QJsonValue& value) { str_date_ = value; }
    QJsonValue str_starttime() const { return str_starttime_; }
    void setStr_starttime(const QJsonValue& value) { str_starttime_ = value; }
    QJsonValue str_endtime() const { return str_endtime_; }
    void setStr_endtime(const QJsonValue& value) { str_endtime_ = value; }
    QJsonValue str_schoolname() const { return str_schoolname_; }
    void setStr_schoolname(const QJsonValue& value) { str_schoolname_ = value; }
    QJsonValue str_schoolcode() const { return str_schoolcode_; }
    void setStr_schoolcode(const QJsonValue& value) { str_schoolcode_ = value; }
    QJsonValue str_coachname() const { return str_coachname_; }
    void setStr_coachname(const QJsonValue& value) { str_coachname_ = value; }
    QJsonValue str_coachmobile() const { return str_coachmobile_; }
    void setStr_coachmobile(const QJsonValue& value) { str_coachmobile_ = value; }
    QString str_Subject() const { return str_Subject_; }
    void setStr_Subject(const QString& value) { str_Subject_ = value; }
    QJsonValue str_Price() const { return str_Price_; }
    void setStr_Price(const QJsonValue& value) { str_Price_ = value; }
    QJsonValue str_orderid() const { return str_orderid_; }
    void setStr_orderid(const QJsonValue& value) { str_orderid_ = value; }
    bool bol_paystatus() const { return bol_paystatus_; }
    void setBol_paystatus(bool value) { bol_paystatus_ = value; }
    bool bol_cancleable() const { return bol_cancleable_; }
    void setBol_cancleable(bool value) { bol_cancleable_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QJsonValue str_date_;
    QJsonValue str_starttime_;
    QJsonValue str_endtime_;
    QJsonValue str_schoolname_;
    QJsonValue str_schoolcode_;
    QJsonValue str_coachname_;
    QJsonValue str_coachmobile_;
    QString str_Subject_;
    QJsonValue str_Price_;
    QJsonValue str_orderid_;
    bool bol_paystatus_ = false;
    bool bol_cancleable_ = false;
};
