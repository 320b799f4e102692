// The bank readers on small banks written for each test.
#include "support/ChildProcess.h"
#include "theory/BankFixture.h"
#include "theory/Subject1DB.h"
#include "theory/Subject4Db.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

using namespace theorytest;

namespace {

class QuestionBankTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Subject1DB::setBankPathForTesting({});
        Subject4Db::setBankPathForTesting({});
    }
};

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QSet<QString> titles1(const QList<Subject1>& list)
{
    QSet<QString> set;
    for (const Subject1& s : list)
        set.insert(s.quesiton());
    return set;
}

QSet<QString> titles4(const QList<Subject4>& list)
{
    QSet<QString> set;
    for (const Subject4& s : list)
        set.insert(s.Title());
    return set;
}

}  // namespace

// Fields come from the columns by position, whatever the columns are called; columns past
// the record's fields are not read; NULL stays apart from the empty text; numbers arrive as
// their text form; Chinese comes back unchanged.
TEST_F(QuestionBankTest, Subject1FieldsComeFromColumnsByPosition)
{
    BankFile bank(QStringLiteral("s1.sqlite"),
                  {QStringLiteral("CREATE TABLE subject (z9 TEXT, \"选项\" TEXT, answer TEXT, type TEXT, x REAL,"
                                  " \"select\" TEXT, q1 TEXT, q2 TEXT, q3 BLOB, q4 TEXT, q5 TEXT, extra TEXT)"),
                   QStringLiteral("INSERT INTO subject VALUES (7, '分类', 1, '机动车驾驶人在哪种情况下不得驾驶？',"
                                  " 2.5, '饮酒后', '', NULL, 'D:丁', 'Y', 3, '多余')"),
                   QStringLiteral("INSERT INTO subject VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                  " NULL, NULL, NULL, NULL)")});
    Subject1DB::setBankPathForTesting(bank.path());

    const auto list = Subject1DB::getallSubject1();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2);
    const Subject1& s = list->at(0);
    EXPECT_EQ(s.subjectId(), "7");
    EXPECT_EQ(s.category(), "分类");
    EXPECT_EQ(s.type(), "1");
    EXPECT_EQ(s.quesiton(), "机动车驾驶人在哪种情况下不得驾驶？");
    EXPECT_EQ(s.photo_name(), "2.5");
    EXPECT_EQ(s.select_a(), "饮酒后");
    EXPECT_TRUE(s.select_b().isEmpty());
    EXPECT_FALSE(s.select_b().isNull());
    EXPECT_TRUE(s.select_c().isNull());
    EXPECT_EQ(s.select_d(), "D:丁");
    EXPECT_EQ(s.answer(), "Y");
    EXPECT_EQ(s.main_category(), "3");

    const Subject1& empty = list->at(1);
    for (const QString& field : {empty.subjectId(), empty.category(), empty.type(), empty.quesiton(),
                                 empty.photo_name(), empty.select_a(), empty.select_b(), empty.select_c(),
                                 empty.select_d(), empty.answer(), empty.main_category()})
        EXPECT_TRUE(field.isNull());
}

TEST_F(QuestionBankTest, Subject4FieldsComeFromColumnsByPosition)
{
    QStringList values;
    for (int i = 0; i < 16; ++i)
        values << sqlText(QStringLiteral("列%1").arg(i));
    values[2] = QStringLiteral("2");
    values[3] = QStringLiteral("1.0");
    values[12] = QStringLiteral("''");
    values[13] = QStringLiteral("NULL");
    BankFile bank(QStringLiteral("s4.sqlite"),
                  {QStringLiteral("CREATE TABLE question_select (c15, c14, c13, c12, c11, c10, c9, c8, c7, c6, c5,"
                                  " c4, c3, c2, c1, c0)"),
                   QStringLiteral("INSERT INTO question_select VALUES (%1)").arg(values.join(','))});
    Subject4Db::setBankPathForTesting(bank.path());

    const auto list = Subject4Db::getallSubject4();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1);
    const Subject4& s = list->at(0);
    const QStringList fields{s.pk(),       s.subcatalog(), s.QuestionType(),  s.TitleType(),
                             s.Title(),    s.TitleImg(),   s.SelectType(),    s.SelectA(),
                             s.SelectB(),  s.SelectC(),    s.SelectD(),       s.CorrectAnswer(),
                             s.AnswerResolve(), s.status(), s.IsCorrect(),    s.Wrongtag()};
    for (int i = 0; i < 16; ++i) {
        if (i == 2)
            EXPECT_EQ(fields[i], "2");
        else if (i == 3)
            EXPECT_EQ(fields[i], "1.0");
        else if (i == 12)
            EXPECT_TRUE(fields[i].isEmpty() && !fields[i].isNull());
        else if (i == 13)
            EXPECT_TRUE(fields[i].isNull());
        else
            EXPECT_EQ(fields[i], QStringLiteral("列%1").arg(i)) << "column " << i;
    }
}

// A table with fewer columns than the record leaves the remaining fields without a value.
TEST_F(QuestionBankTest, ShortRowsLeaveTheRemainingFieldsNull)
{
    BankFile bank(QStringLiteral("s1.sqlite"), {QStringLiteral("CREATE TABLE subject (a, b, c)"),
                                               QStringLiteral("INSERT INTO subject VALUES ('1', '2', '1')")});
    Subject1DB::setBankPathForTesting(bank.path());
    const auto list = Subject1DB::getallSubject1();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(list->at(0).type(), "1");
    EXPECT_TRUE(list->at(0).quesiton().isNull());
    EXPECT_TRUE(list->at(0).main_category().isNull());
}

TEST_F(QuestionBankTest, WholeBankComesInTableOrderEveryTime)
{
    BankFile one(QStringLiteral("s1.sqlite"), subject1Bank(numberedSubject1(30)));
    BankFile four(QStringLiteral("s4.sqlite"), subject4Bank(numberedSubject4(30)));
    Subject1DB::setBankPathForTesting(one.path());
    Subject4Db::setBankPathForTesting(four.path());
    for (int call = 0; call < 2; ++call) {
        const auto list1 = Subject1DB::getallSubject1();
        const auto list4 = Subject4Db::getallSubject4();
        ASSERT_TRUE(list1 && list4);
        ASSERT_EQ(list1->size(), 30);
        ASSERT_EQ(list4->size(), 30);
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(list1->at(i).quesiton(), QStringLiteral("第%1题").arg(i + 1));
            EXPECT_EQ(list4->at(i).Title(), QStringLiteral("第%1题").arg(i + 1));
        }
    }
}

// The random readers draw the exam's number of distinct rows from a larger bank, in a fresh
// order each time, and every row of a smaller one.
TEST_F(QuestionBankTest, RandomReadersDrawDistinctRows)
{
    BankFile one(QStringLiteral("s1.sqlite"), subject1Bank(numberedSubject1(160)));
    BankFile four(QStringLiteral("s4.sqlite"), subject4Bank(numberedSubject4(90)));
    Subject1DB::setBankPathForTesting(one.path());
    Subject4Db::setBankPathForTesting(four.path());

    const auto all1 = titles1(*Subject1DB::getallSubject1());
    const auto all4 = titles4(*Subject4Db::getallSubject4());

    const auto a = Subject1DB::getRandom100Subject1();
    const auto b = Subject1DB::getRandom100Subject1();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->size(), 100);
    EXPECT_EQ(titles1(*a).size(), 100);
    EXPECT_TRUE(all1.contains(titles1(*a)));
    QStringList orderA, orderB;
    for (int i = 0; i < 100; ++i) {
        orderA << a->at(i).quesiton();
        orderB << b->at(i).quesiton();
    }
    EXPECT_NE(orderA, orderB);

    const auto c = Subject4Db::getRandom50Subject1();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->size(), 50);
    EXPECT_EQ(titles4(*c).size(), 50);
    EXPECT_TRUE(all4.contains(titles4(*c)));
    EXPECT_FALSE(c->at(0).AnswerResolve().isEmpty());  // the subject-four record, all of it
}

TEST_F(QuestionBankTest, RandomReadersGiveEveryRowOfAShortBank)
{
    BankFile one(QStringLiteral("s1.sqlite"), subject1Bank(numberedSubject1(7)));
    BankFile four(QStringLiteral("s4.sqlite"), subject4Bank(numberedSubject4(5)));
    Subject1DB::setBankPathForTesting(one.path());
    Subject4Db::setBankPathForTesting(four.path());
    const auto list1 = Subject1DB::getRandom100Subject1();
    const auto list4 = Subject4Db::getRandom50Subject1();
    ASSERT_TRUE(list1 && list4);
    EXPECT_EQ(list1->size(), 7);
    EXPECT_EQ(titles1(*list1), titles1(*Subject1DB::getallSubject1()));
    EXPECT_EQ(list4->size(), 5);
    EXPECT_EQ(titles4(*list4), titles4(*Subject4Db::getallSubject4()));
}

// A missing bank gives no list at all and no file appears in its place; a bank whose table
// is missing gives an empty list.
TEST_F(QuestionBankTest, MissingBankGivesNoListAndCreatesNothing)
{
    BankFile other(QStringLiteral("other.sqlite"), {QStringLiteral("CREATE TABLE unrelated (a)")});
    Subject1DB::setBankPathForTesting(other.missingPath());
    Subject4Db::setBankPathForTesting(other.missingPath());
    EXPECT_FALSE(Subject1DB::getallSubject1().has_value());
    EXPECT_FALSE(Subject1DB::getRandom100Subject1().has_value());
    EXPECT_FALSE(Subject4Db::getallSubject4().has_value());
    EXPECT_FALSE(Subject4Db::getRandom50Subject1().has_value());
    EXPECT_FALSE(QFileInfo::exists(other.missingPath()));
    EXPECT_EQ(QDir(other.folder()).entryList(QDir::Files), QStringList{"other.sqlite"});

    Subject1DB::setBankPathForTesting(other.path());
    Subject4Db::setBankPathForTesting(other.path());
    const auto list1 = Subject1DB::getallSubject1();
    const auto list4 = Subject4Db::getRandom50Subject1();
    ASSERT_TRUE(list1.has_value());
    ASSERT_TRUE(list4.has_value());
    EXPECT_TRUE(list1->isEmpty());
    EXPECT_TRUE(list4->isEmpty());
}

TEST_F(QuestionBankTest, ReadingLeavesTheBankFileAsItWas)
{
    BankFile bank(QStringLiteral("s1.sqlite"), subject1Bank(numberedSubject1(120)));
    const QByteArray before = fileDigest(bank.path());
    const QDateTime modified = QFileInfo(bank.path()).lastModified();
    Subject1DB::setBankPathForTesting(bank.path());
    ASSERT_TRUE(Subject1DB::getallSubject1().has_value());
    ASSERT_TRUE(Subject1DB::getRandom100Subject1().has_value());
    EXPECT_EQ(fileDigest(bank.path()), before);
    EXPECT_EQ(QFileInfo(bank.path()).lastModified(), modified);
    EXPECT_EQ(QDir(bank.folder()).entryList(QDir::Files), QStringList{"s1.sqlite"});
}

// A database object is new on every call, on the bank's path, and opens read-only.
TEST_F(QuestionBankTest, DatabaseObjectsAreNewAndReadOnly)
{
    BankFile bank(QStringLiteral("s4.sqlite"), subject4Bank(numberedSubject4(2)));
    Subject4Db::setBankPathForTesting(bank.path());
    auto first = Subject4Db::getDB();
    auto second = Subject4Db::getDB();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->databasePath(), bank.path());
    EXPECT_FALSE(first->isOpen());
    ASSERT_TRUE(first->open());
    first->executeQuery(QStringLiteral("DELETE FROM question_select"), [](const auto&) {});
    first->close();
    EXPECT_EQ(Subject4Db::getallSubject4()->size(), 2);

    QuestionBankDatabase unnamed{QString()};
    EXPECT_FALSE(unnamed.open());
}

// Without the SQLite module no bank opens: the readers give no list, as for a missing bank,
// and nothing crashes. Runs as a child process in which the module cannot be loaded (the
// bank file itself is written with SQLite directly).
using QuestionBankWithoutSqliteChild = QuestionBankTest;

TEST_F(QuestionBankWithoutSqliteChild, DISABLED_NoBankOpens)
{
    if (qEnvironmentVariableIsEmpty("TEST_HIDDEN_LIBRARIES"))
        GTEST_SKIP() << "runs only as a child process with the SQLite module hidden";
    BankFile bank1(QStringLiteral("s1.sqlite"), subject1Bank(numberedSubject1(3)));
    BankFile bank4(QStringLiteral("s4.sqlite"), subject4Bank(numberedSubject4(3)));
    Subject1DB::setBankPathForTesting(bank1.path());
    Subject4Db::setBankPathForTesting(bank4.path());
    struct Case {
        const char* name;
        std::function<bool()> gaveList;
    };
    const std::vector<Case> cases = {
        {"subject one, whole bank", [] { return Subject1DB::getallSubject1().has_value(); }},
        {"subject one, random", [] { return Subject1DB::getRandom100Subject1().has_value(); }},
        {"subject four, whole bank", [] { return Subject4Db::getallSubject4().has_value(); }},
        {"subject four, random", [] { return Subject4Db::getRandom50Subject1().has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.gaveList());
    }

    QuestionBankDatabase db(bank1.path());
    db.setShouldCacheStatements(true);
    EXPECT_FALSE(db.open());
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.executeQuery(QStringLiteral("SELECT * FROM subject"), [](const auto&) { ADD_FAILURE(); }));
    db.setShouldCacheStatements(false);
    db.close();
}

TEST_F(QuestionBankTest, NoBankOpensWithoutSqlite)
{
    EXPECT_TRUE(ui::test::childTestsPass("QuestionBankWithoutSqliteChild.*",
                                         ui::test::withoutLibraries({"libplatform_sqlite.so"})));
}
