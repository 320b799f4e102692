#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace ui {
class Button;
class TableViewCell;
}  // namespace ui

// The school row of the school list, drawn the same way by the search results, and the
// notice that announces a chosen school.
class SchoolRow {
public:
    static constexpr float kHeight = 112;

    // The school's logo at the row's left (10, 15, 80 x 80), filled from "imgpath" over the
    // placeholder picture.
    static void addLogo(ui::TableViewCell* cell, const QJsonObject& record);
    // Builds the row of `record` into `cell` (its content already emptied). The plain button
    // over the logo carries the row index as its tag and runs `infoClicked` with itself.
    static void fill(ui::TableViewCell* cell, const QJsonObject& record, int row,
                     std::function<void(ui::Button*)> infoClicked);

    // The row's texts, by their rules.
    static int litStars(const QJsonObject& record);
    static QString enrolmentText(const QJsonObject& record);
    static QString distanceText(const QJsonObject& record);

    // "ChangeSchoolNTF": the notice a chosen school is posted with, and its object
    // {"schoolName", "schoolCode"} (null values give empty texts).
    static const QString kChangeSchoolNTF;
    static QVariantMap changeSchoolObject(const QJsonObject& record);
    static void postChangeSchoolNTF(const QJsonObject& record);
};
