#pragma once
#include "theory/TheoryPracticeViewController.h"

// The subject-one practice: the whole subject-one bank in table order.
class Subject1PraViewController : public TheoryPracticeViewController {
    Q_OBJECT
public:
    explicit Subject1PraViewController(QObject* parent = nullptr);
};
