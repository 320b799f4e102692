#include "shared/CaptionLines.h"

#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

void CaptionLines::add(ui::TableViewCell* cell, float y, const QString& caption, const QString& value,
                         const QColor& valueColor)
{
    const float width = ui::Screen::main().bounds().width;
    RowParts::addLabel(cell, ui::Rect{kCaptionX, y, kCaptionWidth, kLineHeight}, caption, 15, Style::darkGrey());
    RowParts::addLabel(cell, ui::Rect{kValueX, y, width - 115, kLineHeight}, value, 15, valueColor);
}

