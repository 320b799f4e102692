#pragma once
#include "theory/TheoryExamViewController.h"

// The subject-four mock exam: 50 random questions at 2 points each.
class Subject4ExamViewController : public TheoryExamViewController {
    Q_OBJECT
public:
    explicit Subject4ExamViewController(QObject* parent = nullptr);
};
