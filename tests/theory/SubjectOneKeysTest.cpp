// The shape of the subject-one choice questions must not give the answer away: a learner who
// always picks the same letter, or always the longest option, should not pass the exam on that.
#include "platform/data/Bundle.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <vector>

namespace {

struct ChoiceQuestion {
    QStringList options;  // A to D
    QString answer;       // one letter
};

struct KeyShape {
    int questions = 0;
    std::array<int, 4> keysPerLetter{};
    int keyIsUniqueLongest = 0;  // questions whose right option is longer than every other one
};

KeyShape keyShape(const std::vector<ChoiceQuestion>& questions)
{
    KeyShape shape;
    for (const ChoiceQuestion& q : questions) {
        const int key = q.answer.size() == 1 ? q.answer.at(0).unicode() - 'A' : -1;
        if (key < 0 || key >= q.options.size() || key > 3)
            continue;
        ++shape.questions;
        ++shape.keysPerLetter[std::size_t(key)];
        bool longest = true;
        for (int i = 0; i < q.options.size(); ++i)
            if (i != key && q.options.at(i).size() >= q.options.at(key).size())
                longest = false;
        shape.keyIsUniqueLongest += longest ? 1 : 0;
    }
    return shape;
}

// No letter holds more than a third of the keys, and the key is the only longest option in at
// most a third of the questions. Returns the first breach, or an empty text.
QString shapeFault(const KeyShape& shape)
{
    for (int i = 0; i < 4; ++i)
        if (3 * shape.keysPerLetter[std::size_t(i)] > shape.questions)
            return QStringLiteral("%1 is the key of %2 of %3 questions")
                .arg(QChar('A' + i))
                .arg(shape.keysPerLetter[std::size_t(i)])
                .arg(shape.questions);
    if (3 * shape.keyIsUniqueLongest > shape.questions)
        return QStringLiteral("the key is the only longest option in %1 of %2 questions")
            .arg(shape.keyIsUniqueLongest)
            .arg(shape.questions);
    return {};
}

std::vector<ChoiceQuestion> shippedSubjectOneChoices()
{
    std::vector<ChoiceQuestion> questions;
    const QString path = ui::Bundle::main().pathForResource(QStringLiteral("subject_1"), QStringLiteral("sqlite"));
    sqlite3* db = nullptr;
    if (path.isEmpty() || sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "subject-one bank not found or not readable: " << path.toStdString();
        return questions;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select * from subject", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto column = [&](int i) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            };
            if (column(2) != QLatin1String("1"))
                continue;
            questions.push_back({{column(5), column(6), column(7), column(8)}, column(9)});
        }
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return questions;
}

}  // namespace

TEST(SubjectOneKeys, ShippedChoiceQuestionsGiveNoAnswerAwayByLetterOrLength)
{
    const KeyShape shape = keyShape(shippedSubjectOneChoices());
    ASSERT_GT(shape.questions, 200);
    EXPECT_TRUE(shapeFault(shape).isEmpty()) << shapeFault(shape).toStdString();
}

// The measure itself: each row is a small bank that must pass or fail, and why.
TEST(SubjectOneKeys, TheMeasureCatchesALetterOrALengthThatGivesTheKeyAway)
{
    const ChoiceQuestion aLong{{"一二三四", "一", "二", "三"}, "A"};
    const ChoiceQuestion bTie{{"甲", "乙乙", "丙丙", "丁"}, "B"};
    const ChoiceQuestion cShort{{"甲甲", "乙乙", "丙", "丁丁"}, "C"};
    const ChoiceQuestion dShort{{"甲甲", "乙乙", "丙丙", "丁"}, "D"};
    const ChoiceQuestion bLong{{"甲", "乙乙乙", "丙", "丁"}, "B"};
    struct Case {
        const char* name;
        std::vector<ChoiceQuestion> bank;
        const char* fault;  // start of the expected fault, empty when the bank passes
    };
    const std::vector<Case> cases = {
        {"spread letters, one long key in four", {aLong, bTie, cShort, dShort}, ""},
        {"two keys of four on B", {aLong, bTie, bTie, cShort, dShort, cShort}, ""},
        {"three of six keys on B", {aLong, bTie, bTie, bTie, cShort, dShort}, "B is the key of 3 of 6"},
        {"the longest option is the key in half", {aLong, bLong, cShort, dShort}, "the key is the only longest"},
        {"a tie for the longest gives nothing away", {bTie, cShort, dShort}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fault = shapeFault(keyShape(c.bank));
        if (*c.fault == '\0')
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        else
            EXPECT_TRUE(fault.startsWith(QString::fromUtf8(c.fault))) << fault.toStdString();
    }
}
