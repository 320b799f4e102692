#pragma once
#include "theory/QuestionCard.h"

#include <QList>
#include <QString>
#include <functional>

// What sets the two theory subjects apart on the practice and exam screens: their banks,
// exam length and points, the key of the practice position, and how the page sits.
struct TheorySubject {
    // 0 for subject one, 1 for subject four: the result screen's page type.
    unsigned pageType = 0;
    int examLength = 0;
    int points = 0;
    // User-defaults key of the practice position.
    QString practiceKey;
    // The whole bank in table order, and a fresh random exam set; an unreadable bank gives
    // no questions.
    std::function<QList<QuestionCard>()> allQuestions;
    std::function<QList<QuestionCard>()> examQuestions;

    static const TheorySubject& subjectOne();
    static const TheorySubject& subjectFour();
};
