#pragma once
#include "theory/TheoryExamViewController.h"

// The subject-one mock exam: 100 random questions at 1 point each.
class SubjectExamViewController : public TheoryExamViewController {
    Q_OBJECT
public:
    explicit SubjectExamViewController(QObject* parent = nullptr);
};
