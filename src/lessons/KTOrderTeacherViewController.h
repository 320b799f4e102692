#pragma once
#include "app/KTSuperViewController.h"

#include <QPointer>

namespace ui {
class Button;
class Label;
}  // namespace ui

// The coach list, for now only its header: the school in use (at first the user's own,
// later the one a school screen announces with "ChangeSchoolNTF") and the switch button that
// opens the school list. The coaches themselves come later.
class KTOrderTeacherViewController : public KTSuperViewController {
    Q_OBJECT
public:
    static constexpr int kSwitchTag = 19911023;

    explicit KTOrderTeacherViewController(QObject* parent = nullptr);

    QString schoolCode() const { return schoolCode_; }
    QString schoolName() const { return schoolName_; }

    void viewDidLoad() override;
    void buttonClicked(ui::View* sender);

private:
    void showSchool();

    QString schoolCode_;
    QString schoolName_;
    QPointer<ui::Label> lab_School;
};
