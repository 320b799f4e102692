// The two question banks that ship with the application, and the pictures and videos their
// questions name. The readers take columns by position and the question page trusts the kind
// codes and answer letters, so a bank that drifts from that shape shows wrong pages or marks
// right answers as wrong; these tests read the built files as the application finds them.
#include "BankFixture.h"
#include "BankKeys.h"
#include "platform/data/Bundle.h"

#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

namespace {

// One cell: no value for NULL, so NULL stays apart from the empty text.
using Cell = std::optional<QString>;
using Row = std::vector<Cell>;

class Bank {
public:
    explicit Bank(const QString& name)
    {
        path_ = ui::Bundle::main().pathForResource(name, QStringLiteral("sqlite"));
        if (path_.isEmpty())
            return;
        if (sqlite3_open_v2(path_.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Bank() { sqlite3_close(db_); }
    Bank(const Bank&) = delete;
    Bank& operator=(const Bank&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }

    // Every row of the statement, each value as text; fails the test when it cannot run.
    std::vector<Row> rows(const QString& sql, int* columnCount = nullptr) const
    {
        std::vector<Row> result;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot run \"" << sql.toStdString() << "\": " << sqlite3_errmsg(db_);
            return result;
        }
        const int columns = sqlite3_column_count(stmt);
        if (columnCount)
            *columnCount = columns;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
                    row.emplace_back();
                else
                    row.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
            }
            result.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return result;
    }

    QStringList columnNames(const QString& table) const
    {
        QStringList names;
        for (const Row& row : rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            names << row.at(1).value_or(QString());
        return names;
    }

private:
    QString path_;
    sqlite3* db_ = nullptr;
};

QString text(const Cell& cell) { return cell.value_or(QString()); }
bool hasText(const Cell& cell) { return cell && !cell->trimmed().isEmpty(); }

// The fewest questions each bank ships. Raise a figure when a bank grows, so that a merge or an
// edit that drops questions shows here.
constexpr std::size_t kSubjectOneMinimum = 400;
constexpr std::size_t kSubjectFourMinimum = 200;

// What makes two questions the same for a learner: the stem without spaces and punctuation
// (half- or full-width), together with the picture or video it shows. The same stem over two
// different signs is two questions; the same stem twice with a changed comma is one.
QString questionKey(const QString& stem, const Cell& media)
{
    QString key;
    for (const QChar c : stem)
        if (!c.isSpace() && !c.isPunct() && !c.isSymbol())
            key += c;
    return key + QLatin1Char('|') + text(media);
}

// A multiple-choice answer as the page builds it: at least two of A-D, each once, in order.
bool isMultipleChoiceAnswer(const QString& answer)
{
    if (answer.size() < 2)
        return false;
    for (int i = 0; i < answer.size(); ++i) {
        if (answer[i] < QLatin1Char('A') || answer[i] > QLatin1Char('D'))
            return false;
        if (i > 0 && answer[i] <= answer[i - 1])
            return false;
    }
    return true;
}

// A picture the page can show: present in the package and decodable.
void expectPicture(const Cell& name, const char* type)
{
    const QString path = ui::Bundle::main().pathForResource(text(name), QString::fromLatin1(type));
    ASSERT_FALSE(path.isEmpty()) << "no picture " << text(name).toStdString() << "." << type;
    QImageReader reader(path);
    EXPECT_TRUE(reader.canRead() && reader.size().width() > 0) << path.toStdString() << " does not decode";
}

// A video the player can open: present in the package and an ISO media file ("ftyp" box first).
void expectVideo(const Cell& name)
{
    const QString path = ui::Bundle::main().pathForResource(text(name), QStringLiteral("mp4"));
    ASSERT_FALSE(path.isEmpty()) << "no video " << text(name).toStdString() << ".mp4";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.read(8).mid(4).toStdString(), "ftyp") << path.toStdString() << " is not an mp4 file";
}

const QStringList kSubject1Columns = {
    "subjectId", "category", "type", "quesiton", "photo_name", "select_a",
    "select_b", "select_c", "select_d", "answer", "main_category"};
const QStringList kSubject4Columns = {
    "pk", "subcatalog", "QuestionType", "TitleType", "Title", "TitleImg", "SelectType", "SelectA",
    "SelectB", "SelectC", "SelectD", "CorrectAnswer", "AnswerResolve", "status", "IsCorrect", "Wrongtag"};

struct BankShape {
    const char* resource;
    const char* table;
    QStringList columns;
    int examSize;  // rows the mock exam draws with its random statement
};

TEST(ShippedBanks, TablesKeepTheColumnOrderAndServeAFullExam)
{
    const std::vector<BankShape> banks = {
        {"subject_1", "subject", kSubject1Columns, 100},
        {"subject_4", "question_select", kSubject4Columns, 50},
    };
    for (const BankShape& shape : banks) {
        SCOPED_TRACE(shape.resource);
        Bank bank(QString::fromLatin1(shape.resource));
        ASSERT_TRUE(bank.isOpen()) << "bank not found or not readable: " << bank.path().toStdString();

        const QStringList columns = bank.columnNames(QString::fromLatin1(shape.table));
        EXPECT_EQ(columns.join(", ").toStdString(), shape.columns.join(", ").toStdString());
        // The random readers add a column named "random" and sort by it; a stored column of
        // that name would be the one sorted on, and every exam would get the same questions.
        for (const QString& column : columns)
            EXPECT_NE(column.toLower().toStdString(), "random");

        // The exam's own statement draws a full set of distinct questions, the stored columns
        // first and the drawn number last.
        int columnCount = 0;
        const auto drawn = bank.rows(
            QStringLiteral("select *,random(*) random from %1 ORDER BY random LIMIT %2")
                .arg(QString::fromLatin1(shape.table))
                .arg(shape.examSize),
            &columnCount);
        EXPECT_EQ(columnCount, shape.columns.size() + 1);
        ASSERT_EQ(int(drawn.size()), shape.examSize);
        QSet<QString> keys;
        for (const Row& row : drawn)
            keys.insert(text(row.at(0)));
        EXPECT_EQ(keys.size(), shape.examSize) << "the exam drew the same question twice";
    }
}

TEST(ShippedBanks, SubjectOneQuestionsAreWellFormedAndTheirPicturesShip)
{
    Bank bank(QStringLiteral("subject_1"));
    ASSERT_TRUE(bank.isOpen());
    const auto rows = bank.rows(QStringLiteral("select * from subject"));
    ASSERT_GE(rows.size(), kSubjectOneMinimum);

    std::map<QString, int> answers;
    int choices = 0, trueFalse = 0, pictures = 0;
    QSet<QString> seen;
    for (const Row& row : rows) {
        SCOPED_TRACE("subject one, question " + text(row.at(0)).toStdString() + ": " + text(row.at(3)).toStdString());
        ASSERT_EQ(row.size(), 11u);
        const QString type = text(row.at(2));
        const QString answer = text(row.at(9));
        EXPECT_TRUE(hasText(row.at(3))) << "no question text";
        const QString key = questionKey(text(row.at(3)), row.at(4));
        EXPECT_FALSE(seen.contains(key)) << "question repeated";
        seen.insert(key);

        if (type == QLatin1String("1")) {
            ++choices;
            EXPECT_TRUE(QStringList({"A", "B", "C", "D"}).contains(answer)) << "answer " << answer.toStdString();
            QSet<QString> options;
            for (int i = 5; i <= 8; ++i) {
                EXPECT_TRUE(hasText(row.at(i))) << "option " << char('A' + i - 5) << " is empty";
                options.insert(text(row.at(i)));
            }
            EXPECT_EQ(options.size(), 4) << "two options read the same";
            answers[QStringLiteral("choice ") + answer]++;
        } else if (type == QLatin1String("2")) {
            ++trueFalse;
            EXPECT_TRUE(answer == QLatin1String("Y") || answer == QLatin1String("N")) << "answer " << answer.toStdString();
            // A statement is judged as a whole; an option text would never be shown.
            for (int i = 5; i <= 8; ++i)
                EXPECT_FALSE(row.at(i).has_value()) << "true/false statement with option " << char('A' + i - 5);
            answers[QStringLiteral("true/false ") + answer]++;
        } else {
            ADD_FAILURE() << "kind " << type.toStdString();
        }

        // No picture is NULL; an empty name would be a picture-less question stored another way.
        const Cell& photo = row.at(4);
        EXPECT_FALSE(photo && photo->isEmpty()) << "picture name is the empty text instead of NULL";
        if (hasText(photo)) {
            ++pictures;
            expectPicture(photo, "png");
        }
    }
    EXPECT_GT(choices, 0);
    EXPECT_GT(trueFalse, 0);
    // Signs, markings, hand signals and the instrument panel are learnt from pictures.
    EXPECT_GE(pictures * 4, int(rows.size())) << "fewer than a quarter of the questions have a picture";
    // Every answer letter is used, so guessing one letter does not pass the exam.
    for (const char* key : {"choice A", "choice B", "choice C", "choice D", "true/false Y", "true/false N"})
        EXPECT_GT(answers[QString::fromLatin1(key)], 0) << "no question answered \"" << key << "\"";
}

TEST(ShippedBanks, SubjectFourQuestionsAreWellFormedAndTheirMediaShip)
{
    Bank bank(QStringLiteral("subject_4"));
    ASSERT_TRUE(bank.isOpen());
    const auto rows = bank.rows(QStringLiteral("select * from question_select"));
    ASSERT_GE(rows.size(), kSubjectFourMinimum);

    std::map<QString, int> kinds, answers;
    int pictures = 0, videos = 0;
    QSet<QString> seen;
    for (const Row& row : rows) {
        SCOPED_TRACE("subject four, question " + text(row.at(0)).toStdString() + ": " + text(row.at(4)).toStdString());
        ASSERT_EQ(row.size(), 16u);
        const QString kind = text(row.at(2));
        const QString answer = text(row.at(11));
        EXPECT_TRUE(hasText(row.at(4))) << "no question text";
        EXPECT_TRUE(hasText(row.at(12))) << "no explanation";
        const QString key = questionKey(text(row.at(4)), row.at(5));
        EXPECT_FALSE(seen.contains(key)) << "question repeated";
        seen.insert(key);
        kinds[kind]++;

        if (kind == QLatin1String("0") || kind == QLatin1String("2")) {
            QSet<QString> options;
            for (int i = 7; i <= 10; ++i) {
                EXPECT_TRUE(hasText(row.at(i))) << "option " << char('A' + i - 7) << " is empty";
                options.insert(text(row.at(i)));
            }
            EXPECT_EQ(options.size(), 4) << "two options read the same";
            if (kind == QLatin1String("0"))
                EXPECT_TRUE(QStringList({"A", "B", "C", "D"}).contains(answer)) << "answer " << answer.toStdString();
            else
                EXPECT_TRUE(isMultipleChoiceAnswer(answer)) << "answer " << answer.toStdString();
        } else if (kind == QLatin1String("1")) {
            EXPECT_EQ(text(row.at(7)).toStdString(), "正确");
            EXPECT_EQ(text(row.at(8)).toStdString(), "错误");
            EXPECT_TRUE(text(row.at(9)).isEmpty() && text(row.at(10)).isEmpty()) << "true/false with options C or D";
            EXPECT_TRUE(answer == QLatin1String("A") || answer == QLatin1String("B")) << "answer " << answer.toStdString();
        } else {
            ADD_FAILURE() << "kind " << kind.toStdString();
        }
        answers[kind + ' ' + answer]++;

        const QString mediaKind = text(row.at(3));
        if (mediaKind == QLatin1String("1")) {
            ++pictures;
            expectPicture(row.at(5), "jpg");
        } else if (mediaKind == QLatin1String("2")) {
            ++videos;
            expectVideo(row.at(5));
        } else {
            EXPECT_EQ(mediaKind.toStdString(), "0");
            EXPECT_FALSE(row.at(5).has_value()) << "media name on a question without media";
        }
    }
    EXPECT_GT(kinds["0"], 0);
    EXPECT_GT(kinds["1"], 0);
    EXPECT_GT(kinds["2"], 0);
    EXPECT_GE(pictures, 10);
    EXPECT_GE(videos, 3);
    // Road situations are learnt from what they look like: at least a quarter of the questions
    // show a picture or a video.
    EXPECT_GE(4 * (pictures + videos), int(rows.size()));
    for (const char* key : {"0 A", "0 B", "0 C", "0 D", "1 A", "1 B"})
        EXPECT_GT(answers[QString::fromLatin1(key)], 0) << "no question answered \"" << key << "\"";
    // Multiple-choice answers differ from question to question.
    int multipleChoiceAnswers = 0;
    for (const auto& [key, count] : answers)
        multipleChoiceAnswers += key.startsWith(QLatin1String("2 ")) ? 1 : 0;
    EXPECT_GE(multipleChoiceAnswers, 3);
}

// The shape measure on small banks of both layouts: a key tied with another option for the
// longest is not the one longest, true/false statements are left out of the letters, a single
// choice is numeric when each of its four options holds a digit, and each layout's true key and
// statement column are read.
TEST(ShippedBanks, KeyShapeCountsLettersAndTheOneLongestOption)
{
    using namespace theorytest;
    const QString r = QStringLiteral("r");
    BankFile four(QStringLiteral("four.sqlite"),
                  subject4Bank({
                      {"0", "0", "q1", QString(), {"最长的一个选项", "短", "短一", "短二"}, "A", r},
                      {"0", "0", "q2", QString(), {"甲", "一样长的", "一样长了", "乙"}, "B", r},
                      {"0", "0", "q3", QString(), {"较长的甲", "较长的乙", "短", "较长的丙"}, "C", r},
                      {"2", "0", "q4", QString(), {"甲", "乙", "丙", "丁"}, "ABD", r},
                      {"2", "0", "q5", QString(), {"甲", "乙", "丙", "丁"}, "ABD", r},
                      {"1", "0", "q6", QString(), {"正确", "错误"}, "A", r},
                      {"0", "0", "q7", QString(), {"50米", "100米", "150米", "200米"}, "C", r},
                      {"0", "0", "q8", QString(), {"50米", "100米", "150米", "不限"}, "C", r},
                      {"1", "0", "可以这样做", QString(), {"正确", "错误"}, "A", r},
                      {"1", "0", "只要这样做", QString(), {"正确", "错误"}, "B", r},
                  }));
    const KeyShape shape = keyShape(four.path());
    EXPECT_EQ(shape.single, 5);
    EXPECT_EQ(shape.singleKeys, (std::map<QString, int>{{"A", 1}, {"B", 1}, {"C", 3}}));
    EXPECT_EQ(shape.keyUniquelyLongest, 1);
    EXPECT_EQ(shape.multiple, 2);
    EXPECT_EQ(shape.multipleKeys, (std::map<QString, int>{{"ABD", 2}}));
    EXPECT_EQ(shape.numeric, 1);
    EXPECT_EQ(shape.numericKeys, (std::map<QString, int>{{"C", 1}}));
    EXPECT_EQ(shape.trueFalse, 3);
    EXPECT_EQ(shape.trueStatements, 2);
    EXPECT_EQ(shape.wordRuleRight, 2);

    BankFile one(QStringLiteral("one.sqlite"),
                 subject1Bank({{"1", "q1", QString(), {"甲", "乙丙丁", "丙", "丁"}, "B"},
                               {"1", "q2", QString(), {"1分", "3分", "6分", "9分"}, "A"},
                               {"2", "q3", QString(), {}, "Y"},
                               {"2", "不必这样做", QString(), {}, "Y"},
                               {"2", "应当这样做", QString(), {}, "N"}}));
    const KeyShape oneShape = keyShape(one.path());
    EXPECT_EQ(oneShape.single, 2);
    EXPECT_EQ(oneShape.singleKeys, (std::map<QString, int>{{"A", 1}, {"B", 1}}));
    EXPECT_EQ(oneShape.keyUniquelyLongest, 1);
    EXPECT_EQ(oneShape.multiple, 0);
    EXPECT_EQ(oneShape.numeric, 1);
    EXPECT_EQ(oneShape.numericKeys, (std::map<QString, int>{{"A", 1}}));
    EXPECT_EQ(oneShape.trueFalse, 3);
    EXPECT_EQ(oneShape.trueStatements, 2);
    EXPECT_EQ(oneShape.wordRuleRight, 1);
}

// Both shipped banks: neither a letter nor the length of an option gives the key away.
TEST(ShippedBanks, KeysCarryNoSignal)
{
    for (const char* bank : {"subject_1", "subject_4"}) {
        SCOPED_TRACE(bank);
        const QString path = ui::Bundle::main().pathForResource(QString::fromLatin1(bank), QStringLiteral("sqlite"));
        ASSERT_FALSE(path.isEmpty());
        theorytest::checkKeysCarryNoSignal(path);
        std::cout << bank << ": " << theorytest::describe(theorytest::keyShape(path)) << std::endl;
    }
}

// The failures the check reports on a bank, each message whole.
QStringList keyCheckFailures(const QString& bankPath)
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        theorytest::checkKeysCarryNoSignal(bankPath);
    }
    QStringList messages;
    for (int i = 0; i < results.size(); ++i)
        messages << QString::fromStdString(results.GetTestPartResult(i).message());
    return messages;
}

// The check refuses a bank that leans on one letter, on the longest option, on the middle of
// ascending numbers, or on true/false wording, each for that reason alone, and passes one whose
// keys are spread, whose longest options tie and whose statements mix their words.
TEST(ShippedBanks, KeyCheckRefusesALetterOrALengthThatGivesTheKeyAway)
{
    using namespace theorytest;
    const S1Row aLong{"1", "q", QString(), {"一二三四", "一", "二", "三"}, "A"};
    const S1Row bTie{"1", "q", QString(), {"甲", "乙乙", "丙丙", "丁"}, "B"};
    const S1Row cShort{"1", "q", QString(), {"甲甲", "乙乙", "丙", "丁丁"}, "C"};
    const S1Row dShort{"1", "q", QString(), {"甲甲", "乙乙", "丙丙", "丁"}, "D"};
    const S1Row bLong{"1", "q", QString(), {"甲", "乙乙乙", "丙", "丁"}, "B"};
    const auto number = [](const char* key) { return S1Row{"1", "q", QString(), {"1分", "3分", "6分", "9分"}, key}; };
    const auto statement = [](const char* text, bool isTrue) {
        return S1Row{"2", QString::fromUtf8(text), QString(), {}, isTrue ? "Y" : "N"};
    };
    const S1Row truePlain = statement("应当这样做", true);        // the rule reads it right
    const S1Row trueMay = statement("可以这样做", true);          // ... wrong
    const S1Row trueNever = statement("这样做不会出事", true);    // ... wrong
    const S1Row falseMay = statement("可以那样做", false);        // ... right
    const S1Row falseAsLong = statement("只要那样做就行", false);  // ... right
    const S1Row falseNeedNot = statement("不必那样做", false);    // ... right
    const S1Row falseMust = statement("应当那样做", false);       // ... wrong
    const S1Row falseNot = statement("不得这样做", false);        // ... wrong
    const QList<S1Row> spread{aLong, bTie, cShort, dShort};
    struct Case {
        const char* name;
        QList<S1Row> rows;
        const char* fault;  // the failure expected, none when the bank passes
    };
    const Case cases[] = {
        {"spread letters, one long key in four", spread, nullptr},
        {"two keys of six on B", {aLong, bTie, bTie, cShort, dShort, cShort}, nullptr},
        {"three keys of six on B", {aLong, bTie, bTie, bTie, cShort, dShort}, "single choices"},
        {"the longest option is the key in half", {aLong, bLong, cShort, dShort}, "longest option"},
        {"numeric keys one on each letter", spread + QList<S1Row>{number("A"), number("B"), number("C"), number("D")},
         nullptr},
        {"two numeric keys of four on B", spread + spread + QList<S1Row>{number("A"), number("B"), number("B"), number("D")},
         "numeric choices"},
        {"B and C hold four numeric keys of six",
         spread + spread +
             QList<S1Row>{number("A"), number("B"), number("B"), number("C"), number("C"), number("D")},
         "B and C hold"},
        {"the word rule at 60%, two true of five",
         spread + QList<S1Row>{truePlain, trueNever, falseAsLong, falseNeedNot, falseNot}, nullptr},
        {"the word rule at two thirds",
         spread + QList<S1Row>{truePlain, truePlain, trueMay, falseMay, falseMay, falseMust}, "word rule"},
        {"three statements of four true", spread + QList<S1Row>{truePlain, trueMay, trueMay, falseMust},
         "true share"},
        {"one statement of four true", spread + QList<S1Row>{trueMay, falseMust, falseMust, falseMay}, "true share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BankFile bank(QStringLiteral("keys.sqlite"), subject1Bank(c.rows));
        const QStringList failures = keyCheckFailures(bank.path());
        if (!c.fault) {
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(failures.first().contains(QString::fromLatin1(c.fault))) << failures.first().toStdString();
    }
}

}  // namespace
