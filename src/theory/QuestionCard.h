#pragma once
#include <QString>
#include <QStringList>

class Subject1;
class Subject4;

// A question as the question page draws and judges it, made from a record of either bank.
// Everything in which the two banks' questions differ is decided here, once, so that one
// page serves both subjects.
class QuestionCard {
public:
    enum class Media { None, Picture, Video };
    // What a tap on an option row does.
    enum class Tap {
        Judge,     // decides the question at once
        Toggle,    // marks or unmarks the row; the confirm button decides
        MarkOnly,  // only marks the row; the question can't be answered
    };

    static QuestionCard fromSubject1(const Subject1& record);
    static QuestionCard fromSubject4(const Subject4& record);

    // "选择题", "判断题", ...; empty when the kind is unknown (the header then stays empty).
    QString kindText;
    QString text;
    Media media = Media::None;
    QString mediaName;
    QString mediaType;  // resource type of the picture or video
    // Row texts: four "A:..." rows or the two true/false rows.
    QStringList options;
    // The answer letter of each option row; options past the list give the empty text.
    QStringList letters;
    Tap tap = Tap::Judge;
    // Whether the confirm button belongs on this page (multiple choice only).
    bool confirms = false;
    // The right answer as compared with the chosen letters (may be null: nothing matches it).
    QString answer;
    // The right answer as shown after a wrong one.
    QString shownAnswer;
    // Subject four explains a wrong answer.
    bool explains = false;
    QString explanation;

    // The letter of option row index, or the empty text.
    QString letterForOption(int index) const;
    // Exact text comparison; a question without an answer is never answered right.
    bool isRight(const QString& chosen) const;
};
