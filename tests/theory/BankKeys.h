#pragma once
// Whether a question bank gives its answers away by their shape: a learner who always picks the
// most frequent letter, the most frequent set of letters or the longest option should not pass.
// Reads either bank by column position, as the application does.
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

namespace theorytest {

struct KeyShape {
    int single = 0;                        // single-choice questions (four options, one key)
    std::map<QString, int> singleKeys;     // their keys by letter
    int keyUniquelyLongest = 0;            // ... whose key is longer than each other option
    int multiple = 0;                      // multiple-choice questions
    std::map<QString, int> multipleKeys;   // their keys by set of letters
};

// The subject-one table "subject" holds choice questions of kind 1 with options in columns 5-8
// and the key in 9; the subject-four table "question_select" holds single choices of kind 0 and
// multiple choices of kind 2 with options in columns 7-10 and the key in 11.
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
    };
    const Layout layouts[] = {
        {"select * from subject", 5, 9, "1", nullptr},
        {"select * from question_select", 7, 11, "0", "2"},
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
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return shape;
}

// No letter is the key of more than a third of the single choices, no set of letters the key of
// more than a third of the multiple choices, and the key is the one longest option in at most a
// third of the single choices.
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
}

}  // namespace theorytest
