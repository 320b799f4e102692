#pragma once
#include "platform/lists/TableViewCell.h"

#include <functional>

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A coach row (view file "KTTeacherCell"): picture, name and sex, five stars, teaching years,
// phone and the booking button.
class KTTeacherCell : public ui::TableViewCell {
    Q_OBJECT
public:
    using Clicked = std::function<void(KTTeacherCell* cell)>;

    explicit KTTeacherCell(QWidget* parent = nullptr);

    ui::Label* lab_NameSex() const;
    ui::Label* lab_Mobile() const;
    ui::Label* lab_Teachage() const;
    ui::View* view_Star() const;
    ui::ImageView* headImg() const;

    // "%@（%@）" with the name and the sex, each set using the other as last stored.
    void setStr_coachname(const QString& name);
    void setStr_coachsex(const QString& sex);
    void setStr_mobile(const QString& mobile);
    void setIndex_teachage(qint64 years);
    void setIndex_coachstar(qint64 stars);
    QString str_coachname() const { return str_coachname_; }
    QString str_coachsex() const { return str_coachsex_; }
    QString str_mobile() const { return str_mobile_; }
    qint64 index_teachage() const { return index_teachage_; }
    qint64 index_coachstar() const { return index_coachstar_; }

    void setOrderClicked(Clicked clicked) { orderClicked_ = std::move(clicked); }
    void buttonClicked();

private:
    QString str_coachname_;
    QString str_coachsex_;
    QString str_mobile_;
    qint64 index_teachage_ = 0;
    qint64 index_coachstar_ = 0;
    Clicked orderClicked_;
};
