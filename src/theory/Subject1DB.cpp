#include "theory/Subject1DB.h"

#include "platform/data/Bundle.h"
#include "theory/QuestionBankReader.h"

namespace {

QString& pathOverride()
{
    static QString path;
    return path;
}

// The record's fields in the order of the bank's columns.
constexpr QuestionBankReader<Subject1>::Setter kColumns[] = {
    &Subject1::setSubjectId, &Subject1::setCategory, &Subject1::setType,     &Subject1::setQuesiton,
    &Subject1::setPhoto_name, &Subject1::setSelect_a, &Subject1::setSelect_b, &Subject1::setSelect_c,
    &Subject1::setSelect_d,  &Subject1::setAnswer,   &Subject1::setMain_category,
};
static_assert(std::size(kColumns) == 11);

}  // namespace

QString Subject1DB::bankPath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return ui::Bundle::main().pathForResource(QStringLiteral("subject_1"), QStringLiteral("sqlite"));
}

void Subject1DB::setBankPathForTesting(const QString& path)
{
    pathOverride() = path;
}

std::unique_ptr<QuestionBankDatabase> Subject1DB::getDB()
{
    return std::make_unique<QuestionBankDatabase>(bankPath());
}

std::optional<QList<Subject1>> Subject1DB::getallSubject1()
{
    return QuestionBankReader<Subject1>::read(getDB(), QStringLiteral("select * from subject"), kColumns);
}

std::optional<QList<Subject1>> Subject1DB::getRandom100Subject1()
{
    return QuestionBankReader<Subject1>::read(
        getDB(), QStringLiteral("select *,random(*) random from subject ORDER BY random LIMIT 100"), kColumns);
}
