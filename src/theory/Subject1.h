#pragma once
#include <QString>

// One question of the subject-one bank, as the bank row holds it. Every field is text; a
// NULL column leaves its field null, which is kept apart from the empty text.
class Subject1 {
public:
    QString subjectId() const { return subjectId_; }
    void setSubjectId(const QString& value) { subjectId_ = value; }
    QString category() const { return category_; }
    void setCategory(const QString& value) { category_ = value; }
    // 1: a four-option choice question; anything else: a true/false question.
    QString type() const { return type_; }
    void setType(const QString& value) { type_ = value; }
    QString quesiton() const { return quesiton_; }
    void setQuesiton(const QString& value) { quesiton_ = value; }
    // Base name of the question's picture (a "png" resource); null or empty: no picture.
    QString photo_name() const { return photo_name_; }
    void setPhoto_name(const QString& value) { photo_name_ = value; }
    QString select_a() const { return select_a_; }
    void setSelect_a(const QString& value) { select_a_ = value; }
    QString select_b() const { return select_b_; }
    void setSelect_b(const QString& value) { select_b_ = value; }
    QString select_c() const { return select_c_; }
    void setSelect_c(const QString& value) { select_c_ = value; }
    QString select_d() const { return select_d_; }
    void setSelect_d(const QString& value) { select_d_ = value; }
    // "A" to "D" for a choice question, "Y" or "N" for a true/false one.
    QString answer() const { return answer_; }
    void setAnswer(const QString& value) { answer_ = value; }
    QString main_category() const { return main_category_; }
    void setMain_category(const QString& value) { main_category_ = value; }

private:
    QString subjectId_;
    QString category_;
    QString type_;
    QString quesiton_;
    QString photo_name_;
    QString select_a_;
    QString select_b_;
    QString select_c_;
    QString select_d_;
    QString answer_;
    QString main_category_;
};
