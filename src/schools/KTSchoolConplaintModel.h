#pragma once
#include "core/Value.h"
#include "platform/views/TextLayout.h"

#include <QJsonObject>
#include <QString>
#include <memory>

// One school complaint of the learner, from an element of the "KRQM30135" answer's "datas".
// Texts as they come, like KTConplaintModel.
class KTSchoolConplaintModel : public Value {
public:
    static std::shared_ptr<KTSchoolConplaintModel> schoolConplaintWithDict(const QJsonObject& dict);

    QString content() const { return content_; }
    QString createtime() const { return createtime_; }
    QString ID() const { return ID_; }
    QString schoolid() const { return schoolid_; }
    QString schoolname() const { return schoolname_; }
    QString status() const { return status_; }

    // The complaint text's height, kept with the record like KTConplaintModel's.
    float contentHeight(const QFont& font, float width) const { return contentHeight_.heightFor(content_, font, width); }
    void keepHeightOf(const KTSchoolConplaintModel& earlier) { contentHeight_ = earlier.contentHeight_; }

    QString className() const override { return QStringLiteral("KTSchoolConplaintModel"); }

protected:
    std::vector<const FieldTable*> fieldTables() const override { return {&ownFields()}; }

private:
    static const FieldTable& ownFields();

    QString content_;
    QString createtime_;
    QString ID_;
    QString schoolid_;
    QString schoolname_;
    QString status_;
    mutable ui::KeptHeight contentHeight_;
};
