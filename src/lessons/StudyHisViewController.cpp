#include "lessons/StudyHisViewController.h"

#include "core/Read.h"
#include "lessons/SingleStudyDetailViewController.h"
#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"

UI_REGISTER_VIEW_CONTROLLER(StudyHisViewController);

StudyHisViewController::StudyHisViewController(QObject* parent) : StudyRecordsScreen(parent) {}

void StudyHisViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= dataArr().size())
        return;
    ui::Storyboard* board = ui::Storyboard::storyboardWithName(QStringLiteral("Main"));
    auto* coaches = board ? qobject_cast<SingleStudyDetailViewController*>(board->instantiateViewControllerWithIdentifier(
                                QStringLiteral("SingleStudyDetailViewController")))
                          : nullptr;
    if (!coaches || !navigationController())
        return;
    coaches->setSubjectStr(subjectStr());
    coaches->setTrainschoolcode(Read::textOrEmpty(dataArr().at(indexPath.row), QStringLiteral("schoolcode")));
    navigationController()->pushViewController(coaches, true);
}
