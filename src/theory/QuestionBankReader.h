#pragma once
#include "theory/QuestionBankDatabase.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The steps every bank reader runs: open the bank (no list when it can't be opened), run
// one statement and make a record of every row, its fields set from the columns by
// position. A statement that cannot run gives an empty list.
template <class Record>
struct QuestionBankReader {
    using Setter = void (Record::*)(const QString&);

    template <std::size_t N>
    static std::optional<QList<Record>> read(std::unique_ptr<QuestionBankDatabase> db, const QString& sql,
                                             const Setter (&columns)[N])
    {
        QList<Record> list;
        if (!db->open())
            return std::nullopt;
        db->setShouldCacheStatements(true);
        db->executeQuery(sql, [&](const QuestionBankDatabase::Row& row) {
            Record record;
            for (std::size_t i = 0; i < N; ++i)
                (record.*columns[i])(row.textAt(int(i)));
            list.append(std::move(record));
        });
        db->close();
        return list;
    }
};
