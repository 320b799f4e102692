#include "theory/SubjectExamViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(SubjectExamViewController);

SubjectExamViewController::SubjectExamViewController(QObject* parent)
    : TheoryExamViewController(TheorySubject::subjectOne(), parent)
{
}
