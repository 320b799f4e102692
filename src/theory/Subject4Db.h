#pragma once
#include "theory/QuestionBankDatabase.h"
#include "theory/Subject4.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The subject-four question bank: the package resource "subject_4" of type "sqlite", table
// "question_select". Every call opens the bank afresh and closes it before returning; a
// bank that cannot be opened gives no list.
class Subject4Db {
public:
    // A new database object on the bank's path, not yet opened.
    static std::unique_ptr<QuestionBankDatabase> getDB();
    // Every question in table order.
    static std::optional<QList<Subject4>> getallSubject4();
    // Up to 50 distinct subject-four questions in a fresh random order (the name is the
    // historical one; it reads the subject-four bank).
    static std::optional<QList<Subject4>> getRandom50Subject1();

    // The bank file: the package resource unless a test put another file in its place
    // (an empty path brings the package resource back).
    static QString bankPath();
    static void setBankPathForTesting(const QString& path);
};
