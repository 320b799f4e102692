#pragma once
#include "platform/lists/TableViewCell.h"

#include <functional>

namespace ui {
class Label;
}

// A class of the calendar's chosen day (view file "KTCalanderClassCell"): subject name,
// "start--end", the price as the service wrote it with "元", and the booking button, which
// runs OrederClicked.
class KTCalanderClassCell : public ui::TableViewCell {
    Q_OBJECT
public:
    using Clicked = std::function<void(KTCalanderClassCell* cell)>;

    explicit KTCalanderClassCell(QWidget* parent = nullptr);

    ui::Label* lab_ClassName() const;
    ui::Label* lab_Time() const;
    ui::Label* lab_Price() const;

    QString str_ClassName() const { return str_ClassName_; }
    void setStr_ClassName(const QString& value);
    QString str_Time() const { return str_Time_; }
    void setStr_Time(const QString& value);
    QString str_Money() const { return str_Money_; }
    // lab_Price shows "%@元" with the text.
    void setStr_Money(const QString& value);

    Clicked OrederClicked() const { return orederClicked_; }
    void setOrederClicked(Clicked clicked) { orederClicked_ = std::move(clicked); }
    void buttonCliked();

private:
    QString str_ClassName_;
    QString str_Time_;
    QString str_Money_;
    Clicked orederClicked_;
};
