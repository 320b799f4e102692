#pragma once
#include "theory/QuestionBankDatabase.h"
#include "theory/Subject1.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The subject-one question bank: the package resource "subject_1" of type "sqlite", table
// "subject". Every call opens the bank afresh and closes it before returning; a bank that
// cannot be opened gives no list.
class Subject1DB {
public:
    // A new database object on the bank's path, not yet opened.
    static std::unique_ptr<QuestionBankDatabase> getDB();
    // Every question in table order.
    static std::optional<QList<Subject1>> getallSubject1();
    // Up to 100 distinct questions in a fresh random order.
    static std::optional<QList<Subject1>> getRandom100Subject1();

    // The bank file: the package resource unless a test put another file in its place
    // (an empty path brings the package resource back).
    static QString bankPath();
    static void setBankPathForTesting(const QString& path);
};
