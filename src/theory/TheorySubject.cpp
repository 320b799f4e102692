#include "theory/TheorySubject.h"

#include "theory/Subject1DB.h"
#include "theory/Subject4Db.h"

namespace {

template <class Record>
QList<QuestionCard> cards(const std::optional<QList<Record>>& records, QuestionCard (*make)(const Record&))
{
    QList<QuestionCard> list;
    if (!records)
        return list;
    list.reserve(records->size());
    for (const Record& record : *records)
        list.append(make(record));
    return list;
}

}  // namespace

const TheorySubject& TheorySubject::subjectOne()
{
    static const TheorySubject subject{
        0,
        100,
        1,
        QStringLiteral("Subject1Pra"),
        [] { return cards(Subject1DB::getallSubject1(), &QuestionCard::fromSubject1); },
        [] { return cards(Subject1DB::getRandom100Subject1(), &QuestionCard::fromSubject1); },
    };
    return subject;
}

const TheorySubject& TheorySubject::subjectFour()
{
    static const TheorySubject subject{
        1,
        50,
        2,
        QStringLiteral("Subject4Pra"),
        [] { return cards(Subject4Db::getallSubject4(), &QuestionCard::fromSubject4); },
        [] { return cards(Subject4Db::getRandom50Subject1(), &QuestionCard::fromSubject4); },
    };
    return subject;
}
