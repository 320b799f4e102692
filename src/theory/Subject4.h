#pragma once
#include <QString>

// One question of the subject-four bank, as the bank row holds it. Every field is text; a
// NULL column leaves its field null, which is kept apart from the empty text.
class Subject4 {
public:
    QString pk() const { return pk_; }
    void setPk(const QString& value) { pk_ = value; }
    QString subcatalog() const { return subcatalog_; }
    void setSubcatalog(const QString& value) { subcatalog_ = value; }
    // 0: single choice, 1: true/false, 2: multiple choice.
    QString QuestionType() const { return QuestionType_; }
    void setQuestionType(const QString& value) { QuestionType_ = value; }
    // 1: the question has a picture, 2: a video, anything else: neither.
    QString TitleType() const { return TitleType_; }
    void setTitleType(const QString& value) { TitleType_ = value; }
    QString Title() const { return Title_; }
    void setTitle(const QString& value) { Title_ = value; }
    // Base name of the picture ("jpg") or video ("mp4") resource.
    QString TitleImg() const { return TitleImg_; }
    void setTitleImg(const QString& value) { TitleImg_ = value; }
    QString SelectType() const { return SelectType_; }
    void setSelectType(const QString& value) { SelectType_ = value; }
    QString SelectA() const { return SelectA_; }
    void setSelectA(const QString& value) { SelectA_ = value; }
    QString SelectB() const { return SelectB_; }
    void setSelectB(const QString& value) { SelectB_ = value; }
    QString SelectC() const { return SelectC_; }
    void setSelectC(const QString& value) { SelectC_ = value; }
    QString SelectD() const { return SelectD_; }
    void setSelectD(const QString& value) { SelectD_ = value; }
    // The right letters, in the order A to D without separators.
    QString CorrectAnswer() const { return CorrectAnswer_; }
    void setCorrectAnswer(const QString& value) { CorrectAnswer_ = value; }
    QString AnswerResolve() const { return AnswerResolve_; }
    void setAnswerResolve(const QString& value) { AnswerResolve_ = value; }
    QString status() const { return status_; }
    void setStatus(const QString& value) { status_ = value; }
    QString IsCorrect() const { return IsCorrect_; }
    void setIsCorrect(const QString& value) { IsCorrect_ = value; }
    QString Wrongtag() const { return Wrongtag_; }
    void setWrongtag(const QString& value) { Wrongtag_ = value; }

private:
    QString pk_;
    QString subcatalog_;
    QString QuestionType_;
    QString TitleType_;
    QString Title_;
    QString TitleImg_;
    QString SelectType_;
    QString SelectA_;
    QString SelectB_;
    QString SelectC_;
    QString SelectD_;
    QString CorrectAnswer_;
    QString AnswerResolve_;
    QString status_;
    QString IsCorrect_;
    QString Wrongtag_;
};
