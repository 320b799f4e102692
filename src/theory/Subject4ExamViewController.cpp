#include "theory/Subject4ExamViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(Subject4ExamViewController);

Subject4ExamViewController::Subject4ExamViewController(QObject* parent)
    : TheoryExamViewController(TheorySubject::subjectFour(), parent)
{
}
