#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

// One recent booking of the learner ("orderhistory" of "KRQM3015").
// "Unchanged" fields keep the answer's value as it came (null counts as no value); read them
// with Read::textOrEmpty to show them.
class KTE_LearnModel : public Value {
public:
    // A record filled from one answer entry (the entries in the order of the field table).
    static std::shared_ptr<KTE_LearnModel> withAnswer(const QJsonObject& entry);

    QJsonValue str_coachid() const { return str_coachid_; }
    void setStr_coachid(const QJsonValue& value) { str_coachid_ = value; }
    QJsonValue str_coachname() const { return str_coachname_; }
    void setStr_coachname(const QJsonValue& value) { str_coachname_ = value; }
    QJsonValue str_ordertypeid() const { return str_ordertypeid_; }
    void setStr_ordertypeid(const QJsonValue& value) { str_ordertypeid_ = value; }
    QJsonValue str_ordertypename() const { return str_ordertypename_; }
    void setStr_ordertypename(const QJsonValue& value) { str_ordertypename_ = value; }
    QJsonValue str_schoolcode() const { return str_schoolcode_; }
    void setStr_schoolcode(const QJsonValue& value) { str_schoolcode_ = value; }
    QJsonValue str_schoolname() const { return str_schoolname_; }
    void setStr_schoolname(const QJsonValue& value) { str_schoolname_ = value; }
    QJsonValue str_subjcet() const { return str_subjcet_; }
    void setStr_subjcet(const QJsonValue& value) { str_subjcet_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QJsonValue str_coachid_;
    QJsonValue str_coachname_;
    QJsonValue str_ordertypeid_;
    QJsonValue str_ordertypename_;
    QJsonValue str_schoolcode_;
    QJsonValue str_schoolname_;
    QJsonValue str_subjcet_;
};
