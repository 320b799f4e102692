#pragma once
#include "schools/MapScreen.h"

#include <QJsonObject>
#include <QPointer>

namespace ui {
class Label;
}

// One school on the map, opened by the school page: its pin at the record's "lat"/"lon",
// titled and selected, the map centred on it.
class SingleSchoolMapViewController : public MapScreen {
    Q_OBJECT
public:
    explicit SingleSchoolMapViewController(QObject* parent = nullptr);

    QJsonObject schoolDic() const { return schoolDic_; }
    // Handed over by the opener before the screen loads.
    void setSchoolDic(const QJsonObject& schoolDic) { schoolDic_ = schoolDic; }

    void viewDidLoad() override;

private:
    QJsonObject schoolDic_;
    QPointer<ui::Label> titleLab;
};
