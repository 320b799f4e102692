#pragma once
#include "app/KTSuperViewController.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

namespace ui {
class Button;
class Label;
class TextView;
}  // namespace ui

// The complaint form about a school ("投诉驾校", "KRQM30125") or an exam ("投诉考试",
// "KRQM3089"), opened from the rating screens. The complainant is named by the archived
// user record, and only while that record is the signed-in user. Success closes the form.
class KTComplaintViewController : public KTSuperViewController {
    Q_OBJECT
public:
    static const QString kSchoolType;  // "投诉驾校"
    static const QString kExamType;    // "投诉考试"

    explicit KTComplaintViewController(QObject* parent = nullptr);

    // The openers: a new form pushed over the opener (its pushScreen); nullptr when none is.
    static KTComplaintViewController* pushSchoolComplaint(KTSuperViewController* opener, const QString& schoolcode,
                                                          const QString& schoolname);
    static KTComplaintViewController* pushExamComplaint(KTSuperViewController* opener, const QString& examid);

    QString titleType() const { return titleType_; }
    void setTitleType(const QString& value) { titleType_ = value; }
    QString schoolcode() const { return schoolcode_; }
    void setSchoolcode(const QString& value) { schoolcode_ = value; }
    QString schoolname() const { return schoolname_; }
    void setSchoolname(const QString& value) { schoolname_ = value; }
    QString examid() const { return examid_; }
    void setExamid(const QString& value) { examid_ = value; }

    void viewDidLoad() override;
    void send();

    // The archived user's id when that user is the one signed in; a null text otherwise.
    static QString signedInComplainant();
    static const QString kSignInFirst;  // "请先登录"

private:
    void answered(const QJsonObject& answer);

    QString titleType_;
    QString schoolcode_;
    QString schoolname_;
    QString examid_;

    QPointer<ui::Button> backButton;
    QPointer<ui::Button> sendButton;
    QPointer<ui::Label> titleLabels;
    QPointer<ui::TextView> tousuView;
};
