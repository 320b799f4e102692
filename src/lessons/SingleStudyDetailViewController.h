#pragma once
#include "lessons/StudyRecordsScreen.h"

// The coaches who trained the learner for one subject at one school ("KRQM3080"), with the
// time and fees with each. The opener gives the subject and the school.
class SingleStudyDetailViewController : public StudyRecordsScreen {
    Q_OBJECT
public:
    explicit SingleStudyDetailViewController(QObject* parent = nullptr);

    QString trainschoolcode() const { return trainschoolcode_; }
    void setTrainschoolcode(const QString& value) { trainschoolcode_ = value; }

protected:
    QString requestCode() const override { return QStringLiteral("KRQM3080"); }
    void addParams(QJsonObject& params) const override;
    QString firstCaption() const override { return QStringLiteral("培训教练："); }
    QString firstKey() const override { return QStringLiteral("coachname"); }

private:
    QString trainschoolcode_;
};
