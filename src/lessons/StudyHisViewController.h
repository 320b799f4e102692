#pragma once
#include "lessons/StudyRecordsScreen.h"

// The schools at which the learner trained for one subject ("KRQM3075"), with the time and
// fees at each; a school opens its coaches.
class StudyHisViewController : public StudyRecordsScreen {
    Q_OBJECT
public:
    explicit StudyHisViewController(QObject* parent = nullptr);

    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

protected:
    QString requestCode() const override { return QStringLiteral("KRQM3075"); }
    QString firstCaption() const override { return QStringLiteral("培训驾校："); }
    QString firstKey() const override { return QStringLiteral("schoolname"); }
    ui::TableViewCellAccessoryType accessory() const override
    {
        return ui::TableViewCellAccessoryType::DisclosureIndicator;
    }
};
