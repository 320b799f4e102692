#include "schools/KTComplaintCell.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/Label.h"
#include "schools/KTConplaintModel.h"

UI_REGISTER_VIEW(KTComplaintCell);

const QString KTComplaintCell::kName = QStringLiteral("KTComplaintCell");

KTComplaintCell::KTComplaintCell(QWidget* parent) : ui::TableViewCell(parent) {}

KTComplaintCell* KTComplaintCell::load()
{
    auto* cell = ui::ViewLoader::load<KTComplaintCell>(kName);
    if (!cell)
        return nullptr;
    cell->setReuseIdentifier(kName);
    cell->timeLabel_ = cell->outlet<ui::Label>(QStringLiteral("timeLabel"));
    cell->testTime_ = cell->outlet<ui::Label>(QStringLiteral("testTime"));
    cell->testName_ = cell->outlet<ui::Label>(QStringLiteral("testName"));
    cell->testCarType_ = cell->outlet<ui::Label>(QStringLiteral("testCarType"));
    cell->testSubject_ = cell->outlet<ui::Label>(QStringLiteral("testSubject"));
    cell->info_ = cell->outlet<ui::Label>(QStringLiteral("info"));
    return cell;
}

void KTComplaintCell::setModel(const KTConplaintModel& model)
{
    // An absent text shows as the empty text.
    const auto show = [](ui::Label* label, const QString& text) {
        if (label)
            label->setText(text.isNull() ? QString() : text);
    };
    show(timeLabel_, model.complaint_time());
    show(testTime_, model.ksrq());
    show(testName_, model.examgroundname());
    show(testCarType_, model.kscx());
    show(testSubject_, QStringLiteral("科目%1").arg(model.zt()));
    show(info_, model.complaint_desc());
}
