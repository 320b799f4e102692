#pragma once
#include "core/Value.h"
#include "platform/views/TextLayout.h"

#include <QJsonObject>
#include <QString>
#include <memory>

// One exam complaint of the learner, from an element of the "KRQM30130" answer's "datas".
// Texts as they come: a number keeps its decimal form, null or absent leaves the text absent
// (a null QString, shown and measured as the empty text).
class KTConplaintModel : public Value {
public:
    static std::shared_ptr<KTConplaintModel> conplaintWithDict(const QJsonObject& dict);

    QString complaint_desc() const { return complaint_desc_; }
    QString complaint_time() const { return complaint_time_; }
    QString examgroundcode() const { return examgroundcode_; }
    QString examgroundname() const { return examgroundname_; }
    QString ID() const { return ID_; }
    QString kscx() const { return kscx_; }
    QString ksrq() const { return ksrq_; }
    QString studentname() const { return studentname_; }
    QString ykrq() const { return ykrq_; }
    QString zt() const { return zt_; }

    // The complaint text's height in the font within the width, measured once and kept with
    // the record.
    float complaint_descHeight(const QFont& font, float width) const
    {
        return descHeight_.heightFor(complaint_desc_, font, width);
    }
    // Keeps what an earlier record measured: it serves while the text is the same.
    void keepHeightOf(const KTConplaintModel& earlier) { descHeight_ = earlier.descHeight_; }

    QString className() const override { return QStringLiteral("KTConplaintModel"); }

protected:
    std::vector<const FieldTable*> fieldTables() const override { return {&ownFields()}; }

private:
    static const FieldTable& ownFields();

    QString complaint_desc_;
    QString complaint_time_;
    QString examgroundcode_;
    QString examgroundname_;
    QString ID_;
    QString kscx_;
    QString ksrq_;
    QString studentname_;
    QString ykrq_;
    QString zt_;
    mutable ui::KeptHeight descHeight_;
};
