#include "theory/Subject4Db.h"

#include "platform/data/Bundle.h"
#include "theory/QuestionBankReader.h"

namespace {

QString& pathOverride()
{
    static QString path;
    return path;
}

// The record's fields in the order of the bank's columns.
constexpr QuestionBankReader<Subject4>::Setter kColumns[] = {
    &Subject4::setPk,            &Subject4::setSubcatalog, &Subject4::setQuestionType, &Subject4::setTitleType,
    &Subject4::setTitle,         &Subject4::setTitleImg,   &Subject4::setSelectType,   &Subject4::setSelectA,
    &Subject4::setSelectB,       &Subject4::setSelectC,    &Subject4::setSelectD,      &Subject4::setCorrectAnswer,
    &Subject4::setAnswerResolve, &Subject4::setStatus,     &Subject4::setIsCorrect,    &Subject4::setWrongtag,
};
static_assert(std::size(kColumns) == 16);

}  // namespace

QString Subject4Db::bankPath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return ui::Bundle::main().pathForResource(QStringLiteral("subject_4"), QStringLiteral("sqlite"));
}

void Subject4Db::setBankPathForTesting(const QString& path)
{
    pathOverride() = path;
}

std::unique_ptr<QuestionBankDatabase> Subject4Db::getDB()
{
    return std::make_unique<QuestionBankDatabase>(bankPath());
}

std::optional<QList<Subject4>> Subject4Db::getallSubject4()
{
    return QuestionBankReader<Subject4>::read(getDB(), QStringLiteral("select * from question_select"), kColumns);
}

std::optional<QList<Subject4>> Subject4Db::getRandom50Subject1()
{
    return QuestionBankReader<Subject4>::read(
        getDB(), QStringLiteral("select *,random(*) random from question_select ORDER BY random LIMIT 50"),
        kColumns);
}
