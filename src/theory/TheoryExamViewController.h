#pragma once
#include "theory/TheoryQuestionViewController.h"

// A mock exam: a fresh random set of the subject's questions with a running score; after the
// last question the result screen takes over. Nothing of an exam is kept.
class TheoryExamViewController : public TheoryQuestionViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
    void flashRightLab();
    int score() const { return rightCount; }

protected:
    using TheoryQuestionViewController::TheoryQuestionViewController;
    void moveOn() override;
    void restart() override;
    QString restartQuestion() const override;
    void answeredRight() override;

    int rightCount = 0;

private:
    void startExam();
    void showResult();
};
