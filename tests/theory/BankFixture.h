#pragma once
// Small question banks for tests, written with the sqlite3 C API into a temporary folder.
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace theorytest {

class BankFile {
public:
    // A new bank file; the statements (table definitions, inserts) run in one transaction.
    explicit BankFile(const QString& name, const QStringList& statements = {})
        : path_(dir_.filePath(name))
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
        exec(db, "BEGIN");
        for (const QString& sql : statements)
            exec(db, sql);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    QString missingPath() const { return dir_.filePath(QStringLiteral("missing.sqlite")); }

    // Runs one statement on the file.
    void run(const QString& sql) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        exec(db, sql);
        sqlite3_close(db);
    }

private:
    static void exec(sqlite3* db, const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << (error ? error : "?");
            sqlite3_free(error);
        }
    }
    QTemporaryDir dir_;
    QString path_;
};

inline QString sqlText(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A subject-one row: id, kind, question, picture, options A to D, answer.
struct S1Row {
    QString type;
    QString question;
    QString photo;  // null: NULL in the bank
    QStringList options;
    QString answer;
};

// A subject-four row: kind, media kind, question, media name, options, answer, explanation.
struct S4Row {
    QString questionType;
    QString titleType;
    QString title;
    QString titleImg;
    QStringList options;
    QString answer;
    QString resolve;
};

inline QString nullable(const QString& value)
{
    return value.isNull() ? QStringLiteral("NULL") : sqlText(value);
}

inline QStringList subject1Bank(const QList<S1Row>& rows)
{
    QStringList sql{QStringLiteral(
        "CREATE TABLE subject (id INTEGER PRIMARY KEY, category TEXT, type INTEGER, question TEXT, photo TEXT,"
        " a TEXT, b TEXT, c TEXT, d TEXT, answer TEXT, main TEXT)")};
    int id = 1;
    for (const S1Row& r : rows) {
        QStringList values{QString::number(id++), QStringLiteral("'c'"), nullable(r.type), nullable(r.question),
                           nullable(r.photo)};
        for (int i = 0; i < 4; ++i)
            values << nullable(r.options.value(i));
        values << nullable(r.answer) << QStringLiteral("'m'");
        sql << QStringLiteral("INSERT INTO subject VALUES (%1)").arg(values.join(QLatin1Char(',')));
    }
    return sql;
}

inline QStringList subject4Bank(const QList<S4Row>& rows)
{
    QStringList sql{QStringLiteral(
        "CREATE TABLE question_select (pk INTEGER PRIMARY KEY, sub TEXT, qtype INTEGER, ttype INTEGER, title TEXT,"
        " img TEXT, stype TEXT, a TEXT, b TEXT, c TEXT, d TEXT, answer TEXT, resolve TEXT, status TEXT,"
        " correct TEXT, wrong TEXT)")};
    int id = 1;
    for (const S4Row& r : rows) {
        QStringList values{QString::number(id++), QStringLiteral("'s'"), nullable(r.questionType),
                           nullable(r.titleType), nullable(r.title), nullable(r.titleImg), QStringLiteral("'0'")};
        for (int i = 0; i < 4; ++i)
            values << nullable(r.options.value(i));
        values << nullable(r.answer) << nullable(r.resolve) << QStringLiteral("'0'") << QStringLiteral("'0'")
               << QStringLiteral("'0'");
        sql << QStringLiteral("INSERT INTO question_select VALUES (%1)").arg(values.join(QLatin1Char(',')));
    }
    return sql;
}

// n numbered questions of each kind, for the random readers and the exams.
inline QList<S1Row> numberedSubject1(int n)
{
    QList<S1Row> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("1"), QStringLiteral("第%1题").arg(i), QString(),
                     {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")},
                     QStringLiteral("A")});
    return rows;
}

inline QList<S4Row> numberedSubject4(int n)
{
    QList<S4Row> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("第%1题").arg(i), QString(),
                     {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")},
                     QStringLiteral("A"), QStringLiteral("解释%1").arg(i)});
    return rows;
}

}  // namespace theorytest
