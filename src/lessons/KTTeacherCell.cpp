#include "lessons/KTTeacherCell.h"

#include "lessons/CoachHeader.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW(KTTeacherCell);

KTTeacherCell::KTTeacherCell(QWidget* parent) : ui::TableViewCell(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View*) { buttonClicked(); });
}

ui::Label* KTTeacherCell::lab_NameSex() const { return outlet<ui::Label>(QStringLiteral("lab_NameSex")); }
ui::Label* KTTeacherCell::lab_Mobile() const { return outlet<ui::Label>(QStringLiteral("lab_Mobile")); }
ui::Label* KTTeacherCell::lab_Teachage() const { return outlet<ui::Label>(QStringLiteral("lab_Teachage")); }
ui::View* KTTeacherCell::view_Star() const { return outlet(QStringLiteral("view_Star")); }
ui::ImageView* KTTeacherCell::headImg() const { return outlet<ui::ImageView>(QStringLiteral("headImg")); }

void KTTeacherCell::setStr_coachname(const QString& name)
{
    str_coachname_ = name;
    if (ui::Label* label = lab_NameSex())
        label->setText(CoachHeader::nameSexText(str_coachname_, str_coachsex_));
}

void KTTeacherCell::setStr_coachsex(const QString& sex)
{
    str_coachsex_ = sex;
    if (ui::Label* label = lab_NameSex())
        label->setText(CoachHeader::nameSexText(str_coachname_, str_coachsex_));
}

void KTTeacherCell::setStr_mobile(const QString& mobile)
{
    str_mobile_ = mobile;
    if (ui::Label* label = lab_Mobile())
        label->setText(CoachHeader::mobileText(mobile));
}

void KTTeacherCell::setIndex_teachage(qint64 years)
{
    index_teachage_ = years;
    if (ui::Label* label = lab_Teachage())
        label->setText(CoachHeader::teachageText(years));
}

void KTTeacherCell::setIndex_coachstar(qint64 stars)
{
    index_coachstar_ = stars;
    CoachHeader::setStars(view_Star(), stars);
}

void KTTeacherCell::buttonClicked()
{
    if (orderClicked_)
        orderClicked_(this);
}
