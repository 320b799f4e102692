#include "theory/Subject4PraViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(Subject4PraViewController);

Subject4PraViewController::Subject4PraViewController(QObject* parent)
    : TheoryPracticeViewController(TheorySubject::subjectFour(), parent)
{
}
