#include "lessons/CoachHeader.h"

#include "core/Read.h"
#include "platform/data/ImageLoader.h"
#include "platform/views/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

void CoachHeader::fill(const QJsonObject& coach, ui::ImageView* headImg, ui::Label* lab_NameSex, ui::View* view_Star,
                         ui::Label* lab_Teachage, ui::Label* lab_Mobile)
{
    if (lab_NameSex)
        lab_NameSex->setText(nameSexText(Read::textOrEmpty(coach, QStringLiteral("coachname")),
                                         Read::textOrEmpty(coach, QStringLiteral("coachsex"))));
    loadPicture(headImg, Read::textOrEmpty(coach, QStringLiteral("coachimg")));
    setStars(view_Star, Read::integer(coach, QStringLiteral("coachstar")));
    if (lab_Teachage)
        lab_Teachage->setText(teachageText(Read::integer(coach, QStringLiteral("teachage"))));
    if (lab_Mobile)
        lab_Mobile->setText(mobileText(Read::textOrEmpty(coach, QStringLiteral("mobile"))));
}

void CoachHeader::setStars(ui::View* view_Star, qint64 stars)
{
    if (!view_Star)
        return;
    for (int i = 0; i < kStarCount; ++i) {
        if (auto* star = view_Star->viewWithTag<ui::ImageView>(kFirstStarTag + i))
            star->setHighlighted(i < stars);
    }
}

QString CoachHeader::nameSexText(const QString& name, const QString& sex)
{
    return QStringLiteral("%1（%2）").arg(name, sex);
}

QString CoachHeader::teachageText(qint64 years)
{
    return QStringLiteral("教龄：%1年").arg(years);
}

QString CoachHeader::mobileText(const QString& mobile)
{
    return QStringLiteral("电话：%1").arg(mobile);
}

void CoachHeader::loadPicture(ui::ImageView* view, const QString& url)
{
    if (view)
        ui::ImageLoader::shared().setImage(view, url, ui::Image::named(QStringLiteral("E_LearnTeacherCell_Img")));
}
