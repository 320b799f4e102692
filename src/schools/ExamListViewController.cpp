#include "schools/ExamListViewController.h"

#include "platform/scenes/ClassRegistry.h"
#include "schools/ExamPlanViewController.h"
#include "schools/ExamPlaceRow.h"

UI_REGISTER_VIEW_CONTROLLER(ExamListViewController);

ExamListViewController::ExamListViewController(QObject* parent) : RegionListScreen(parent) {}

unsigned ExamListViewController::sortTypeForTag(int tag) const
{
    // The first two values are the other way round from the school list.
    switch (tag) {
    case kXyTag:
        return 2;
    case kXsTag:
        return 1;
    case kJlTag:
        return 3;
    default:
        return 0;
    }
}

float ExamListViewController::rowHeight() const
{
    return ExamPlaceRow::kHeight;
}

void ExamListViewController::fillRow(ui::TableViewCell* cell, const QJsonObject& record, int)
{
    ExamPlaceRow::fill(cell, record);
}

void ExamListViewController::rowSelected(const QJsonObject& record, int)
{
    pushScreen<ExamPlanViewController>([&](auto& plans) { plans.setExamDic(record); });
}
