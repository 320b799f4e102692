#include "lessons/StudyHisViewController.h"

#include "core/Read.h"
#include "lessons/SingleStudyDetailViewController.h"
#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(StudyHisViewController);

StudyHisViewController::StudyHisViewController(QObject* parent) : StudyRecordsScreen(parent) {}

void StudyHisViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= dataArr().size())
        return;
    pushScreen<SingleStudyDetailViewController>([&](auto& coaches) {
        coaches.setSubjectStr(subjectStr());
        coaches.setTrainschoolcode(Read::textOrEmpty(dataArr().at(indexPath.row), QStringLiteral("schoolcode")));
    });
}
