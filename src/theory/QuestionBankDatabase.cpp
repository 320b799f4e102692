#include "theory/QuestionBankDatabase.h"

#include "platform/data/SqliteCalls.h"

int QuestionBankDatabase::Row::columnCount() const
{
    return sqlite_.column_count(statement_);
}

QString QuestionBankDatabase::Row::textAt(int column) const
{
    // SQLite gives no text for NULL and for a column the row does not have (and, when memory
    // runs out, for any value: that one reads as the empty text).
    const auto* text = reinterpret_cast<const char*>(sqlite_.column_text(statement_, column));
    if (!text) {
        if (column < 0 || column >= sqlite_.column_count(statement_)
            || sqlite_.column_type(statement_, column) == SQLITE_NULL)
            return {};
        return QStringLiteral("");
    }
    const int bytes = sqlite_.column_bytes(statement_, column);
    if (bytes == 0)
        return QStringLiteral("");
    return QString::fromUtf8(text, bytes);
}

QuestionBankDatabase::QuestionBankDatabase(const QString& path) : path_(path) {}

QuestionBankDatabase::~QuestionBankDatabase()
{
    close();
}

bool QuestionBankDatabase::open()
{
    if (db_)
        return true;
    if (path_.isEmpty())
        return false;  // SQLite would open a private temporary database for an empty name
    const ui::SqliteCalls* sqlite = ui::SqliteCalls::library();
    if (!sqlite)
        return false;
    sqlite3* db = nullptr;
    const int rc = sqlite->open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        sqlite->close_v2(db);
        return false;
    }
    sqlite_ = sqlite;
    db_ = db;
    return true;
}

void QuestionBankDatabase::close()
{
    if (!db_)
        return;  // nothing is prepared or cached without a database
    for (sqlite3_stmt* statement : std::as_const(cache_))
        sqlite_->finalize(statement);
    cache_.clear();
    sqlite_->close_v2(db_);
    db_ = nullptr;
    sqlite_ = nullptr;
}

void QuestionBankDatabase::setShouldCacheStatements(bool cache)
{
    cacheStatements_ = cache;
    if (!cache && db_) {
        for (sqlite3_stmt* statement : std::as_const(cache_))
            sqlite_->finalize(statement);
        cache_.clear();
    }
}

sqlite3_stmt* QuestionBankDatabase::prepare(const QString& sql)
{
    if (cacheStatements_) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) {
            sqlite3_stmt* statement = it.value();
            cache_.erase(it);  // in use until released
            sqlite_->reset(statement);
            return statement;
        }
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite_->prepare_v2(db_, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite_->finalize(statement);
        return nullptr;
    }
    return statement;
}

void QuestionBankDatabase::release(const QString& sql, sqlite3_stmt* statement)
{
    if (cacheStatements_ && !cache_.contains(sql)) {
        sqlite_->reset(statement);
        cache_.insert(sql, statement);
    } else {
        sqlite_->finalize(statement);
    }
}

bool QuestionBankDatabase::executeQuery(const QString& sql, const std::function<void(const Row&)>& onRow)
{
    if (!db_)
        return false;
    sqlite3_stmt* statement = prepare(sql);
    if (!statement)
        return false;
    const Row row(*sqlite_, statement);
    while (sqlite_->step(statement) == SQLITE_ROW)
        onRow(row);
    release(sql, statement);
    return true;
}
