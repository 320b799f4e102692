#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

// One training type of the learner's school ("traintypes" of "KRQM3015").
// "Unchanged" fields keep the answer's value as it came (null counts as no value); read them
// with Read::textOrEmpty to show them.
class KTE_LearnTypeModel : public Value {
public:
    // A record filled from one answer entry (the entries in the order of the field table).
    static std::shared_ptr<KTE_LearnTypeModel> withAnswer(const QJsonObject& entry);

    QJsonValue str_typeid() const { return str_typeid_; }
    void setStr_typeid(const QJsonValue& value) { str_typeid_ = value; }
    QJsonValue str_typename() const { return str_typename_; }
    void setStr_typename(const QJsonValue& value) { str_typename_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QJsonValue str_typeid_;
    QJsonValue str_typename_;
};
