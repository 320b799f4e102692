#include "theory/QuestionCard.h"

#include "core/Read.h"

#include "theory/Subject1.h"
#include "theory/Subject4.h"

namespace {

const QString kTrue = QStringLiteral("A.正确");
const QString kFalse = QStringLiteral("B.错误");

// "<letter>:<text>" made in one piece: a bank's practice set makes four for every question.
QString optionRow(char16_t letter, const QString& text)
{
    QString row;
    row.reserve(2 + text.size());
    row.append(QChar(letter)).append(QLatin1Char(':')).append(text);
    return row;
}

QStringList fourOptions(const QString& a, const QString& b, const QString& c, const QString& d)
{
    // An option without text still gets its row, showing only its letter.
    return {optionRow(u'A', a), optionRow(u'B', b), optionRow(u'C', c), optionRow(u'D', d)};
}

const QStringList kLettersAtoD{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
const QStringList kLettersAB{QStringLiteral("A"), QStringLiteral("B")};
const QStringList kLettersYN{QStringLiteral("Y"), QStringLiteral("N")};
const QStringList kTrueFalse{kTrue, kFalse};

}  // namespace

QuestionCard QuestionCard::fromSubject1(const Subject1& record)
{
    QuestionCard card;
    const bool choice = Read::integer(record.type()) == 1;
    card.kindText = choice ? QStringLiteral("选择题") : QStringLiteral("判断题");
    card.text = record.quesiton();
    if (!record.photo_name().isEmpty()) {
        card.media = Media::Picture;
        card.mediaName = record.photo_name();
        card.mediaType = QStringLiteral("png");
    }
    card.answer = record.answer();
    if (choice) {
        card.options = fourOptions(record.select_a(), record.select_b(), record.select_c(), record.select_d());
        card.letters = kLettersAtoD;
        card.shownAnswer = record.answer();
    } else {
        card.options = kTrueFalse;
        card.letters = kLettersYN;
        card.shownAnswer = record.answer() == QLatin1String("Y") ? QStringLiteral("A") : QStringLiteral("B");
    }
    return card;
}

QuestionCard QuestionCard::fromSubject4(const Subject4& record)
{
    QuestionCard card;
    const int kind = Read::integer(record.QuestionType());
    card.text = record.Title();
    switch (Read::integer(record.TitleType())) {
    case 1:
        card.media = Media::Picture;
        card.mediaType = QStringLiteral("jpg");
        break;
    case 2:
        card.media = Media::Video;
        card.mediaType = QStringLiteral("mp4");
        break;
    default:
        break;
    }
    if (card.media != Media::None)
        card.mediaName = record.TitleImg();
    card.answer = record.CorrectAnswer();
    card.shownAnswer = record.CorrectAnswer();
    card.explains = true;
    card.explanation = record.AnswerResolve();
    const bool fourRows = kind == 0 || kind == 2;
    card.options = fourRows ? fourOptions(record.SelectA(), record.SelectB(), record.SelectC(), record.SelectD())
                            : kTrueFalse;
    switch (kind) {
    case 0:
        card.kindText = QStringLiteral("单选题");
        card.letters = kLettersAtoD;
        card.tap = Tap::Judge;
        break;
    case 1:
        card.kindText = QStringLiteral("判断题");
        card.letters = kLettersAB;
        card.tap = Tap::Judge;
        break;
    case 2:
        card.kindText = QStringLiteral("多选题");
        card.tap = Tap::Toggle;
        card.confirms = true;
        break;
    default:
        card.tap = Tap::MarkOnly;
        break;
    }
    return card;
}

QString QuestionCard::letterForOption(int index) const
{
    if (index < 0 || index >= letters.size())
        return QStringLiteral("");
    return letters.at(index);
}

bool QuestionCard::isRight(const QString& chosen) const
{
    return !answer.isNull() && chosen == answer;
}
