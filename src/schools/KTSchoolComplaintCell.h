#pragma once
#include "platform/lists/TableViewCell.h"

#include <QPointer>

namespace ui {
class Label;
}
class KTSchoolConplaintModel;

// A row of the school complaints, laid out in the view file "KTSchoolComplaintCell" and reused
// under that name.
class KTSchoolComplaintCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static const QString kName;
    static constexpr float kTextTop = 48;
    static constexpr float kExtraHeight = 55;

    explicit KTSchoolComplaintCell(QWidget* parent = nullptr);

    static KTSchoolComplaintCell* load();

    void setModel(const KTSchoolConplaintModel& model);

    ui::Label* testTime() const { return testTime_; }
    ui::Label* schoolName() const { return schoolName_; }
    ui::Label* myInfo() const { return myInfo_; }

private:
    QPointer<ui::Label> testTime_;
    QPointer<ui::Label> schoolName_;
    QPointer<ui::Label> myInfo_;
};
