#include "lessons/KTCaptionLines.h"

#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/views/Color.h"
#include "schools/KTRowParts.h"

void KTCaptionLines::add(ui::TableViewCell* cell, float y, const QString& caption, const QString& value,
                         const QColor& valueColor)
{
    const float width = ui::Screen::main().bounds().width;
    KTRowParts::addLabel(cell, ui::Rect{kCaptionX, y, kCaptionWidth, kLineHeight}, caption, 15, darkGrey());
    KTRowParts::addLabel(cell, ui::Rect{kValueX, y, width - 115, kLineHeight}, value, 15, valueColor);
}

QColor KTCaptionLines::orange()
{
    return ui::rgba(1.0, 0.5, 0.0);
}

QColor KTCaptionLines::darkGrey()
{
    return ui::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3);
}
