#pragma once
#include "theory/TheoryPracticeViewController.h"

// The subject-four practice: the whole subject-four bank in table order, pictures and videos.
class Subject4PraViewController : public TheoryPracticeViewController {
    Q_OBJECT
public:
    explicit Subject4PraViewController(QObject* parent = nullptr);
};
