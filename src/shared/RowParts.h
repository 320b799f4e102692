#pragma once
#include "platform/lists/TableView.h"
#include "platform/views/Geometry.h"
#include "platform/views/Label.h"

#include <QColor>
#include <QString>
#include <functional>

namespace ui {
class Button;
}

// What the rows built in code share: the reused cell emptied for its new content, the
// light-grey line at the row's foot (Style::rowLine()) and the labels; their colours are the
// style sheet's (Style::rowName(), Style::lightGrey() for the details, Style::orange(),
// Style::darkGrey()).
class RowParts {
public:
    // A cell taken from the reuse queue "cell" (made in the value-1 style when none is free),
    // without selection highlight or accessory, white, its content removed.
    static ui::TableViewCell* reusedCell(ui::TableView* tableView);
    // The separator at y: from x (6 unless given) to the main screen's right edge, 1 point,
    // Style::rowLine().
    static void addSeparator(ui::TableViewCell* cell, float y, float x = 6);
    // A clear label with the text in the given font size and colour, added to the content.
    static ui::Label* addLabel(ui::TableViewCell* cell, const ui::Rect& frame, const QString& text, float fontSize,
                               const QColor& color, ui::TextAlignment alignment = ui::TextAlignment::Left);
    // The "预约考试" button of the exam and plan rows: white title in the system font 14 on
    // Style::bookButton(), corner radius 8, the row index as its tag; a tap runs
    // `clicked` with the button.
    static ui::Button* addBookButton(ui::TableViewCell* cell, const ui::Rect& frame, int row,
                                     std::function<void(ui::Button*)> clicked);
};
