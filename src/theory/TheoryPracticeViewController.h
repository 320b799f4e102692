#pragma once
#include "theory/TheoryQuestionViewController.h"

// Works through a whole bank in table order, one question at a time, and keeps the position
// in the user defaults when the learner leaves with the back button.
class TheoryPracticeViewController : public TheoryQuestionViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
    // Keeps the position, then goes back.
    void backAction() override;

    // The position stored under the key: 0 when there is none, it is not a number, or it
    // is negative.
    static int storedPosition(const QString& key);

protected:
    using TheoryQuestionViewController::TheoryQuestionViewController;
    void moveOn() override;
    void restart() override;
    QString restartQuestion() const override;
};
