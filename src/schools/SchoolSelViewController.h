#pragma once
#include "schools/RegionListScreen.h"

// The driving schools of the learner's district or of a picked region ("KRQM3030"). A row
// tap announces the school with "ChangeSchoolNTF" and goes back; the button over a row's
// logo opens the school's page; a search button opens the school search.
class SchoolSelViewController : public RegionListScreen {
    Q_OBJECT
public:
    explicit SchoolSelViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void infoBtnClick(ui::View* sender);

protected:
    QString requestCode() const override { return QStringLiteral("KRQM3030"); }
    unsigned sortTypeForTag(int tag) const override;
    float rowHeight() const override;
    void fillRow(ui::TableViewCell* cell, const QJsonObject& record, int row) override;
    void rowSelected(const QJsonObject& record, int row) override;
    int mapPageType() const override { return 0; }

private:
    QPointer<ui::Button> searchButton;
};
