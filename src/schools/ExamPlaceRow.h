#pragma once
#include <QJsonObject>
#include <QString>

namespace ui {
class TableViewCell;
}

// The exam-place row of the exam-place list, and the texts that the exam plans' header shows
// the same way.
class ExamPlaceRow {
public:
    static constexpr float kHeight = 101;

    // Builds the row of `record` into `cell` (its content already emptied).
    static void fill(ui::TableViewCell* cell, const QJsonObject& record);

    // "(已考人数:%@)" with "studentnum": absent gives "0", null the empty text.
    static QString examineesText(const QJsonObject& record);
    // "通过率:%@％" with "passrate", by the same rule; the closing sign is the full-width one.
    static QString passRateText(const QJsonObject& record);
    // "地址:%@" with "address".
    static QString addressText(const QJsonObject& record);
    // The distance as the service sends it, without conversion: absent gives "暂无距离",
    // null the empty text.
    static QString distanceText(const QJsonObject& record);
};
