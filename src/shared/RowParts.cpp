#include "shared/RowParts.h"

#include "platform/navigation/Screen.h"
#include "platform/views/Button.h"
#include "platform/views/Color.h"
#include "platform/views/Font.h"
#include "StyleNames.h"

ui::TableViewCell* RowParts::reusedCell(ui::TableView* tableView)
{
    const QString identifier = QStringLiteral("cell");
    ui::TableViewCell* cell = tableView ? tableView->dequeueReusableCellWithIdentifier(identifier) : nullptr;
    if (!cell)
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Value1, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    cell->setBackgroundColor(Qt::white);
    cell->contentView()->setBackgroundColor(Qt::white);
    // The row's views are made anew each time it is shown: the old ones go for good.
    cell->contentView()->removeAllSubviews();
    return cell;
}

void RowParts::addSeparator(ui::TableViewCell* cell, float y, float x)
{
    const float width = ui::Screen::main().bounds().width;
    auto* line = new ui::View(ui::Rect{x, y, width - x, 1});
    line->setBackgroundColor(Style::rowLine());
    cell->contentView()->addSubview(line);
}

ui::Label* RowParts::addLabel(ui::TableViewCell* cell, const ui::Rect& frame, const QString& text, float fontSize,
                                const QColor& color, ui::TextAlignment alignment)
{
    auto* label = new ui::Label(frame);
    label->setBackgroundColor(ui::clearColor());
    label->setFont(ui::systemFont(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setText(text);
    cell->contentView()->addSubview(label);
    return label;
}

ui::Button* RowParts::addBookButton(ui::TableViewCell* cell, const ui::Rect& frame, int row,
                                      std::function<void(ui::Button*)> clicked)
{
    auto* button = new ui::Button(frame);
    button->setTitle(QStringLiteral("预约考试"));
    button->setTitleColor(Qt::white);
    button->setTitleFontSize(14);
    button->setBackgroundColor(Style::bookButton());
    button->setCornerRadius(8);
    button->setTag(row);
    button->clickWithEvent(ui::ControlEvent::TouchUpInside, [button, clicked] {
        if (clicked)
            clicked(button);
    });
    cell->contentView()->addSubview(button);
    return button;
}
