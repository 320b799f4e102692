#pragma once
#include <QColor>
#include <QString>

namespace ui {
class TableViewCell;
}

// The lines of the coach's list rows: a caption at x 20 (75 wide) and its value at x 95 (the
// screen's width less 115), each 18 high, in the system font 15, left aligned on a clear
// background; the caption dark grey (Style::darkGrey()), the value in the colour the row
// gives.
class CaptionLines {
public:
    static constexpr float kCaptionX = 20;
    static constexpr float kCaptionWidth = 75;
    static constexpr float kValueX = 95;
    static constexpr float kLineHeight = 18;

    // Adds one line at y to the cell's content.
    static void add(ui::TableViewCell* cell, float y, const QString& caption, const QString& value,
                    const QColor& valueColor);

    CaptionLines() = delete;
};
