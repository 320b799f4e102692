#include "schools/KTSchoolComplaintCell.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/Label.h"
#include "schools/KTSchoolConplaintModel.h"

UI_REGISTER_VIEW(KTSchoolComplaintCell);

const QString KTSchoolComplaintCell::kName = QStringLiteral("KTSchoolComplaintCell");

KTSchoolComplaintCell::KTSchoolComplaintCell(QWidget* parent) : ui::TableViewCell(parent) {}

KTSchoolComplaintCell* KTSchoolComplaintCell::load()
{
    auto* cell = ui::ViewLoader::load<KTSchoolComplaintCell>(kName);
    if (!cell)
        return nullptr;
    cell->setReuseIdentifier(kName);
    cell->testTime_ = cell->outlet<ui::Label>(QStringLiteral("testTime"));
    cell->schoolName_ = cell->outlet<ui::Label>(QStringLiteral("schoolName"));
    cell->myInfo_ = cell->outlet<ui::Label>(QStringLiteral("myInfo"));
    return cell;
}

void KTSchoolComplaintCell::setModel(const KTSchoolConplaintModel& model)
{
    const auto show = [](ui::Label* label, const QString& text) {
        if (label)
            label->setText(text.isNull() ? QString() : text);
    };
    show(testTime_, model.createtime());
    show(schoolName_, model.schoolname());
    show(myInfo_, model.content());
}
