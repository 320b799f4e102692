#pragma once
#include <QJsonObject>
#include <QString>

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// The coach's header of the timetable and the calendar, filled from the coach record of a
// "KRQM3035" answer, and the row of five stars the coach rows share.
class CoachHeader {
public:
    static constexpr int kFirstStarTag = 19991022;
    static constexpr int kStarCount = 5;

    // Fills whichever of the views are given: "%@（%@）" with "coachname" and "coachsex";
    // the picture of "coachimg" (http and https only) over the placeholder
    // "E_LearnTeacherCell_Img"; the stars of "coachstar"; "教龄：%d年" with "teachage";
    // "电话：%@" with "mobile". Values read as their text form (null and absent as "").
    static void fill(const QJsonObject& coach, ui::ImageView* headImg, ui::Label* lab_NameSex, ui::View* view_Star,
                     ui::Label* lab_Teachage, ui::Label* lab_Mobile);

    // Lights star i (0 to 4) of the row, the image view tagged kFirstStarTag + i, exactly
    // when i is less than `stars`.
    static void setStars(ui::View* view_Star, qint64 stars);
    // The texts of the header and the coach row.
    static QString nameSexText(const QString& name, const QString& sex);
    static QString teachageText(qint64 years);
    static QString mobileText(const QString& mobile);
    // Loads the picture of `url` into the view over the placeholder.
    static void loadPicture(ui::ImageView* view, const QString& url);
};
