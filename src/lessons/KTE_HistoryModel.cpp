#include "lessons/KTE_HistoryModel.h"

#include "shared/TextGrowth.h"

std::shared_ptr<KTE_HistoryModel> KTE_HistoryModel::withAnswer(const QJsonObject& entry)
{
    auto record = filled<KTE_HistoryModel>(entry);
    record->computeLayout();
    return record;
}

void KTE_HistoryModel::computeLayout()
{
    auto growth = [](const QString& text) { return TextGrowth::of(text, QStringLiteral("2015年 "), 260, 12); };
    const QString comment = Read::textOrEmpty(str_comment_);
    const QString reply = Read::textOrEmpty(str_reply_);
    flt_commenAdd_ = 0;
    flt_ReplayAdd_ = 0;
    if (comment.isEmpty()) {
        flt_Height_ = 70;
        return;
    }
    flt_commenAdd_ = growth(comment);
    if (!reply.isEmpty()) {
        flt_ReplayAdd_ = growth(reply);
        flt_Height_ = flt_commenAdd_ + 140 + flt_ReplayAdd_;
    } else {
        flt_Height_ = flt_commenAdd_ + 105;
    }
}

std::vector<const Value::FieldTable*> KTE_HistoryModel::fieldTables() const
{
    static const FieldTable table = {
        jsonField("str_coachid", &KTE_HistoryModel::str_coachid_).fromEntry("coachid"),
        jsonField("str_coachname", &KTE_HistoryModel::str_coachname_).fromEntry("coachname"),
        jsonField("str_date", &KTE_HistoryModel::str_date_).fromEntry("date"),
        jsonField("str_endtime", &KTE_HistoryModel::str_endtime_).fromEntry("endtime"),
        jsonField("str_orderid", &KTE_HistoryModel::str_orderid_).fromEntry("orderid"),
        jsonField("commentStatus", &KTE_HistoryModel::commentStatus_).fromEntry("commentStatus"),
        jsonField("str_orderstatus", &KTE_HistoryModel::str_orderstatus_).fromEntry("orderstatus"),
        jsonField("str_schoolcode", &KTE_HistoryModel::str_schoolcode_).fromEntry("schoolcode"),
        jsonField("str_schoolname", &KTE_HistoryModel::str_schoolname_).fromEntry("schoolname"),
        jsonField("str_starttime", &KTE_HistoryModel::str_starttime_).fromEntry("starttime"),
        jsonField("str_comment", &KTE_HistoryModel::str_comment_).fromEntry("comment"),
        jsonField("str_reply", &KTE_HistoryModel::str_reply_).fromEntry("reply"),
    };
    return {&table};
}
