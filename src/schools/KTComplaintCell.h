#pragma once
#include "platform/lists/TableViewCell.h"

#include <QPointer>

namespace ui {
class Label;
}
class KTConplaintModel;

// A row of the exam complaints, laid out in the view file "KTComplaintCell" and reused under
// that name.
class KTComplaintCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static const QString kName;
    // Space above the complaint text, and the row's height beyond the text.
    static constexpr float kTextTop = 108;
    static constexpr float kExtraHeight = 115;

    explicit KTComplaintCell(QWidget* parent = nullptr);

    // A new cell from the view file, its labels bound.
    static KTComplaintCell* load();

    void setModel(const KTConplaintModel& model);

    ui::Label* timeLabel() const { return timeLabel_; }
    ui::Label* testTime() const { return testTime_; }
    ui::Label* testName() const { return testName_; }
    ui::Label* testCarType() const { return testCarType_; }
    ui::Label* testSubject() const { return testSubject_; }
    ui::Label* info() const { return info_; }

private:
    QPointer<ui::Label> timeLabel_;
    QPointer<ui::Label> testTime_;
    QPointer<ui::Label> testName_;
    QPointer<ui::Label> testCarType_;
    QPointer<ui::Label> testSubject_;
    QPointer<ui::Label> info_;
};
