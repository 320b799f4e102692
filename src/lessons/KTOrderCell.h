#pragma once
#include "platform/lists/TableViewCell.h"

#include <functional>

namespace ui {
class Label;
}

// A recent booking row (view file "KTOrderCell"): school, coach, type and subject lines and a
// button to book with the coach again.
class KTOrderCell : public ui::TableViewCell {
    Q_OBJECT
public:
    using Clicked = std::function<void(KTOrderCell* cell)>;

    explicit KTOrderCell(QWidget* parent = nullptr);
    static KTOrderCell* load();

    ui::Label* lab_Name() const;
    ui::Label* lab_Teacher() const;
    ui::Label* lab_Type() const;
    ui::Label* subjectLabel() const;

    QString str_Name() const { return str_Name_; }
    QString str_Teacher() const { return str_Teacher_; }
    QString str_Type() const { return str_Type_; }
    QString str_subject() const { return str_subject_; }
    // "培训驾校：%@", "培训教练：%@", "培训类型：%@" when the text is new.
    void setStr_Name(const QString& text);
    void setStr_Teacher(const QString& text);
    void setStr_Type(const QString& text);
    // Always: "培训科目：科目二" for 2, "培训科目：科目三" for 3, else "培训科目：".
    void setStr_subject(const QString& text);
    void setBtnClicked(Clicked clicked) { btnClicked_ = std::move(clicked); }
    void buttonClicked();

private:
    void setLine(ui::Label* label, QString& stored, const QString& format, const QString& text);

    QString str_Name_;
    QString str_Teacher_;
    QString str_Type_;
    QString str_subject_;
    Clicked btnClicked_;
};
