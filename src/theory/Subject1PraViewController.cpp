#include "theory/Subject1PraViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(Subject1PraViewController);

Subject1PraViewController::Subject1PraViewController(QObject* parent)
    : TheoryPracticeViewController(TheorySubject::subjectOne(), parent)
{
}
