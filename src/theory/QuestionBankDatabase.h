#pragma once
#include <QHash>
#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
namespace ui {
struct SqliteCalls;
}

// A question bank file, opened read-only: the file is never created, changed or locked for
// writing. One object runs statements without parameters and hands over their rows. SQLite is
// reached through the platform's module; without it no bank opens.
class QuestionBankDatabase {
public:
    // One row of a running statement, valid only inside the row callback.
    class Row {
    public:
        int columnCount() const;
        // The column's value as text (numbers in their text form); a null text for NULL and
        // for a column the row does not have.
        QString textAt(int column) const;

    private:
        friend class QuestionBankDatabase;
        Row(const ui::SqliteCalls& sqlite, sqlite3_stmt* statement) : sqlite_(sqlite), statement_(statement) {}
        const ui::SqliteCalls& sqlite_;
        sqlite3_stmt* statement_;
    };

    explicit QuestionBankDatabase(const QString& path);
    ~QuestionBankDatabase();
    QuestionBankDatabase(const QuestionBankDatabase&) = delete;
    QuestionBankDatabase& operator=(const QuestionBankDatabase&) = delete;

    QString databasePath() const { return path_; }
    // False when there is no such file, it cannot be opened or SQLite cannot be loaded; an
    // empty path never opens.
    bool open();
    bool isOpen() const { return db_ != nullptr; }
    // Finalises every statement and closes the file.
    void close();

    // Keeps prepared statements for reuse by their text until the database is closed.
    void setShouldCacheStatements(bool cache);
    bool shouldCacheStatements() const { return cacheStatements_; }

    // Runs the statement and calls onRow for every row; false when it cannot be prepared.
    bool executeQuery(const QString& sql, const std::function<void(const Row&)>& onRow);

private:
    sqlite3_stmt* prepare(const QString& sql);
    void release(const QString& sql, sqlite3_stmt* statement);

    QString path_;
    const ui::SqliteCalls* sqlite_ = nullptr;  // set while open
    sqlite3* db_ = nullptr;
    bool cacheStatements_ = false;
    QHash<QString, sqlite3_stmt*> cache_;
};
