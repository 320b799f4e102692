#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

// One past booking of the learner ("datas" of "KRQM3055"), with the layout of its row.
// "Unchanged" fields keep the answer's value as it came (null counts as no value); read them
// with Read::textOrEmpty to show them.
class KTE_HistoryModel : public Value {
public:
    // A record filled from one answer entry (the entries in the order of the field table).
    static std::shared_ptr<KTE_HistoryModel> withAnswer(const QJsonObject& entry);
    // The row's layout from the comment and the reply: each text's growth is its height less
    // the height of "2015年 ", both at width 260 in the system font of size 12. No comment:
    // height 70; a comment alone: its growth + 105; a comment and a reply: both growths + 140.
    void computeLayout();

    QJsonValue str_coachid() const { return str_coachid_; }
    void setStr_coachid(const QJsonValue& value) { str_coachid_ = value; }
    QJsonValue str_coachname() const { return str_coachname_; }
    void setStr_coachname(const QJsonValue& value) { str_coachname_ = value; }
    QJsonValue str_date() const { return str_date_; }
    void setStr_date(const QJsonValue& value) { str_date_ = value; }
    QJsonValue str_endtime() const { return str_endtime_; }
    void setStr_endtime(const QJsonValue& value) { str_endtime_ = value; }
    QJsonValue str_orderid() const { return str_orderid_; }
    void setStr_orderid(const QJsonValue& value) { str_orderid_ = value; }
    QJsonValue commentStatus() const { return commentStatus_; }
    void setCommentStatus(const QJsonValue& value) { commentStatus_ = value; }
    QJsonValue str_orderstatus() const { return str_orderstatus_; }
    void setStr_orderstatus(const QJsonValue& value) { str_orderstatus_ = value; }
    QJsonValue str_schoolcode() const { return str_schoolcode_; }
    void setStr_schoolcode(const QJsonValue& value) { str_schoolcode_ = value; }
    QJsonValue str_schoolname() const { return str_schoolname_; }
    void setStr_schoolname(const QJsonValue& value) { str_schoolname_ = value; }
    QJsonValue str_starttime() const { return str_starttime_; }
    void setStr_starttime(const QJsonValue& value) { str_starttime_ = value; }
    QJsonValue str_comment() const { return str_comment_; }
    void setStr_comment(const QJsonValue& value) { str_comment_ = value; }
    QJsonValue str_reply() const { return str_reply_; }
    void setStr_reply(const QJsonValue& value) { str_reply_ = value; }
    float flt_commenAdd() const { return flt_commenAdd_; }
    void setFlt_commenAdd(float value) { flt_commenAdd_ = value; }
    float flt_ReplayAdd() const { return flt_ReplayAdd_; }
    void setFlt_ReplayAdd(float value) { flt_ReplayAdd_ = value; }
    float flt_Height() const { return flt_Height_; }
    void setFlt_Height(float value) { flt_Height_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QJsonValue str_coachid_;
    QJsonValue str_coachname_;
    QJsonValue str_date_;
    QJsonValue str_endtime_;
    QJsonValue str_orderid_;
    QJsonValue commentStatus_;
    QJsonValue str_orderstatus_;
    QJsonValue str_schoolcode_;
    QJsonValue str_schoolname_;
    QJsonValue str_starttime_;
    QJsonValue str_comment_;
    QJsonValue str_reply_;
    float flt_commenAdd_ = 0;
    float flt_ReplayAdd_ = 0;
    float flt_Height_ = 0;
};
