#pragma once
// Whether a question bank gives its answers away by their shape: a learner who always picks the
// most frequent letter, the most frequent set of letters or the longest option should not pass,
// nor one who picks the middle of four ascending numbers, nor one who judges a true/false
// statement by its words alone (可以, 只要, 不会 or 不必 read as false, anything else as true).
// Reads either bank by column position, as the application does.
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

namespace theorytest {

struct KeyShape {
    int single = 0;                        // single-choice questions (four options, one key)
    std::map<QString, int> singleKeys;     // their keys by letter
    int keyUniquelyLongest = 0;            // ... whose key is longer than each other option
    int multiple = 0;                      // multiple-choice questions
    std::map<QString, int> multipleKeys;   // their keys by set of letters
    int numeric = 0;                       // single choices whose four options each hold a digit
    std::map<QString, int> numericKeys;    // their keys by letter
    int trueFalse = 0;                     // true/false statements
    int trueStatements = 0;                // ... keyed true
    int wordRuleRight = 0;                 // ... whose key the word rule gives
};

// The words that, read alone, would mark a statement false.
inline bool holdsGiveawayWord(const QString& statement)
{
    for (const char* word : {"可以", "只要", "不会", "不必"})
        if (statement.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

// The subject-one table "subject" holds choice questions of kind 1 with options in columns 5-8
// and the key in 9, and true/false statements of kind 2 in column 3 keyed "Y" when true; the
// subject-four table "question_select" holds single choices of kind 0 and multiple choices of
// kind 2 with options in columns 7-10 and the key in 11, and true/false statements of kind 1 in
// column 4 keyed "A" when true.
inline KeyShape keyShape(const QString& bankPath)
{
    KeyShape shape;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(bankPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << bankPath.toStdString();
        sqlite3_close(db);
        return shape;
    }
    struct Layout {
        const char* sql;
        int firstOption;
        int key;
        const char* singleKind;
        const char* multipleKind;
        const char* trueFalseKind;
        int statement;
        const char* trueKey;
    };
    const Layout layouts[] = {
        {"select * from subject", 5, 9, "1", nullptr, "2", 3, "Y"},
        {"select * from question_select", 7, 11, "0", "2", "1", 4, "A"},
    };
    sqlite3_stmt* stmt = nullptr;
    const Layout* layout = nullptr;
    for (const Layout& candidate : layouts)
        if (sqlite3_prepare_v2(db, candidate.sql, -1, &stmt, nullptr) == SQLITE_OK) {
            layout = &candidate;
            break;
        }
    if (!layout) {
        ADD_FAILURE() << bankPath.toStdString() << " holds neither question table";
        sqlite3_close(db);
        return shape;
    }
    const auto column = [&](int i) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return value ? QString::fromUtf8(value).trimmed() : QString();
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString kind = column(2);
        const QString key = column(layout->key);
        if (kind == QLatin1String(layout->singleKind)) {
            ++shape.single;
            ++shape.singleKeys[key];
            static const QRegularExpression digit(QStringLiteral("\\d"));
            bool numeric = true;
            for (int i = 0; i < 4; ++i)
                numeric = numeric && column(layout->firstOption + i).contains(digit);
            if (numeric) {
                ++shape.numeric;
                ++shape.numericKeys[key];
            }
            const int keyIndex = int(QStringLiteral("ABCD").indexOf(key));
            if (keyIndex < 0)
                continue;
            const qsizetype keyLength = column(layout->firstOption + keyIndex).size();
            bool longest = true;
            for (int i = 0; i < 4; ++i)
                if (i != keyIndex && column(layout->firstOption + i).size() >= keyLength)
                    longest = false;
            shape.keyUniquelyLongest += longest ? 1 : 0;
        } else if (layout->multipleKind && kind == QLatin1String(layout->multipleKind)) {
            ++shape.multiple;
            ++shape.multipleKeys[key];
        } else if (kind == QLatin1String(layout->trueFalseKind)) {
            const bool isTrue = key == QLatin1String(layout->trueKey);
            ++shape.trueFalse;
            shape.trueStatements += isTrue ? 1 : 0;
            shape.wordRuleRight += holdsGiveawayWord(column(layout->statement)) != isTrue ? 1 : 0;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return shape;
}

// No letter is the key of more than a third of the single choices, no set of letters the key of
// more than a third of the multiple choices, and the key is the one longest option in at most a
// third of the single choices. Numeric options run in ascending order, so their keys are counted
// apart: no letter holds more than a third of them and B and C together at most 60%. The word
// rule gives the key of at most 65% of the true/false statements, and between 40% and 60% of
// them are true.
inline void checkKeysCarryNoSignal(const QString& bankPath)
{
    const KeyShape shape = keyShape(bankPath);
    ASSERT_GT(shape.single, 0) << bankPath.toStdString() << " has no single-choice question";
    for (const auto& [letter, count] : shape.singleKeys)
        EXPECT_LE(3 * count, shape.single)
            << letter.toStdString() << " is the key of " << count << " of " << shape.single << " single choices";
    for (const auto& [letters, count] : shape.multipleKeys)
        EXPECT_LE(3 * count, shape.multiple)
            << letters.toStdString() << " is the key of " << count << " of " << shape.multiple << " multiple choices";
    EXPECT_LE(3 * shape.keyUniquelyLongest, shape.single)
        << "the key is the longest option in " << shape.keyUniquelyLongest << " of " << shape.single
        << " single choices";

    for (const auto& [letter, count] : shape.numericKeys)
        EXPECT_LE(3 * count, shape.numeric)
            << letter.toStdString() << " is the key of " << count << " of " << shape.numeric << " numeric choices";
    const auto numericKeysOn = [&](const char* letter) {
        const auto found = shape.numericKeys.find(QString::fromLatin1(letter));
        return found == shape.numericKeys.end() ? 0 : found->second;
    };
    const int middle = numericKeysOn("B") + numericKeysOn("C");
    EXPECT_LE(5 * middle, 3 * shape.numeric)
        << "B and C hold the key of " << middle << " of " << shape.numeric << " numeric choices";

    EXPECT_LE(20 * shape.wordRuleRight, 13 * shape.trueFalse)
        << "the word rule gives the key of " << shape.wordRuleRight << " of " << shape.trueFalse
        << " true/false statements";
    EXPECT_TRUE(5 * shape.trueStatements >= 2 * shape.trueFalse && 5 * shape.trueStatements <= 3 * shape.trueFalse)
        << "the true share: " << shape.trueStatements << " of " << shape.trueFalse << " true/false statements are true";
}

// The figures above as one line, for the test log.
inline std::string describe(const KeyShape& shape)
{
    const auto percent = [](int part, int whole) { return whole ? (100 * part + whole / 2) / whole : 0; };
    std::string text = "numeric choices " + std::to_string(shape.numeric) + ":";
    for (const char* letter : {"A", "B", "C", "D"}) {
        const auto found = shape.numericKeys.find(QString::fromLatin1(letter));
        const int count = found == shape.numericKeys.end() ? 0 : found->second;
        text += std::string(" ") + letter + " " + std::to_string(percent(count, shape.numeric)) + "%";
    }
    return text + "; true/false " + std::to_string(shape.trueFalse) + ": true " +
           std::to_string(percent(shape.trueStatements, shape.trueFalse)) + "%, word rule " +
           std::to_string(percent(shape.wordRuleRight, shape.trueFalse)) + "%";
}

}  // namespace theorytest
