#pragma once
#include "schools/RegionListScreen.h"

// The exam places of the learner's district or of a picked region ("KRQM3090"), the twin of
// the school list with its own sort values and row. A row tap opens the place's exam plans;
// the map shows the places with `pageType` 1.
class ExamListViewController : public RegionListScreen {
    Q_OBJECT
public:
    explicit ExamListViewController(QObject* parent = nullptr);

protected:
    QString requestCode() const override { return QStringLiteral("KRQM3090"); }
    unsigned sortTypeForTag(int tag) const override;
    float rowHeight() const override;
    void fillRow(ui::TableViewCell* cell, const QJsonObject& record, int row) override;
    void rowSelected(const QJsonObject& record, int row) override;
    int mapPageType() const override { return 1; }
};
