#include "home/PZPopMenu.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Font.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/system/Scheduler.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/TableViewCell.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/navigation/Window.h"
#include "StyleNames.h"

UI_REGISTER_VIEW(PZPopMenu);

PZPopMenu::PZPopMenu(QWidget* parent) : ui::View(parent)
{
    registerAction(QStringLiteral("backClicked"), [this](ui::View*) { backClicked(); });
}

PZPopMenu* PZPopMenu::installPopMenuWithItems(const QList<std::shared_ptr<PZMenuItem>>& items, HeaderMaker header,
                                              Handle handle)
{
    auto* menu = ui::ViewLoader::load<PZPopMenu>(QStringLiteral("PZPopMenu"));
    if (!menu)
        return nullptr;
    const ui::Rect screen = ui::Screen::main().bounds();
    const float width = kWidthShare * screen.width;
    menu->setFrame(screen);
    menu->tabV_Menu_ = menu->outlet<ui::TableView>(QStringLiteral("tabV_Menu"));
    menu->arr_DataSource_ = items;
    menu->flt_MenuHeight = kRowHeight * float(items.size());
    if (header) {
        menu->view_Header_ = header(width);
        if (menu->view_Header_)
            menu->flt_MenuHeight += menu->view_Header_->frame().height;
    }
    if (menu->tabV_Menu_) {
        menu->tabV_Menu_->setScrollEnabled(false);
        menu->tabV_Menu_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        menu->tabV_Menu_->setDataSource(menu);
        menu->tabV_Menu_->setDelegate(menu);
    }
    menu->aHandle_ = std::move(handle);
    ui::after(0.00001, [menu] { menu->flashView(); }, menu);
    return menu;
}

void PZPopMenu::show()
{
    const ui::Rect screen = ui::Screen::main().bounds();
    const float width = kWidthShare * screen.width;
    setFrame({0, 0, screen.width, screen.height});
    if (ui::View* backdrop = outlet(QStringLiteral("btn_Back")))
        backdrop->setFrame({0, 0, screen.width, screen.height});
    if (ui::Window* window = ui::Window::keyWindow())
        window->addOverlay(this);
    if (tabV_Menu_) {
        tabV_Menu_->setFrame({screen.width - width, kTop, width, flt_MenuHeight});
        tabV_Menu_->reloadData();
    }
    QWidget::show();
    raise();
}

void PZPopMenu::flashView()
{
    if (!tabV_Menu_)
        return;
    const float width = kWidthShare * ui::Screen::main().bounds().width;
    tabV_Menu_->setBackgroundColor(Style::menu());
    const ui::Rect frame = tabV_Menu_->frame();
    tabV_Menu_->setFrame({frame.x, frame.y, width, flt_MenuHeight});
    tabV_Menu_->reloadData();
}

void PZPopMenu::dismiss()
{
    if (dismissing_)
        return;
    dismissing_ = true;
    ui::View::animate(
        0.25,
        [this] {
            if (tabV_Menu_) {
                const ui::Rect frame = tabV_Menu_->frame();
                tabV_Menu_->setFrame({frame.x, frame.y, frame.width, 0});
            }
        },
        [this](bool) { removeFromSuperview(); }, this);
}

void PZPopMenu::backClicked()
{
    dismiss();
}

int PZPopMenu::numberOfRowsInSection(ui::TableView*, int)
{
    return int(arr_DataSource_.size());
}

ui::TableViewCell* PZPopMenu::cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath)
{
    static const QString identifier = QStringLiteral("CellIndentifier");
    ui::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, identifier);
    const float width = kWidthShare * ui::Screen::main().bounds().width;
    cell->setBackgroundColor(Qt::transparent);
    cell->contentView()->setBackgroundColor(Qt::transparent);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    const std::shared_ptr<PZMenuItem> item = arr_DataSource_.value(indexPath.row);
    cell->textLabel()->setFont(ui::systemFont(12));
    cell->textLabel()->setTextColor(Qt::white);
    cell->textLabel()->setTextAlignment(ui::TextAlignment::Left);
    cell->textLabel()->setText(item ? item->str_Title : QString());
    cell->imageView()->setImage(item ? item->img_Icon : ui::Image());
    // The line at the row's foot; made once per cell.
    ui::View* line = cell->viewWithTag(1);
    if (!line) {
        line = new ui::View();
        line->setTag(1);
        line->setBackgroundColor(Qt::black);
        cell->addSubview(line);
    }
    line->setFrame({0, kRowHeight - 1, width, 1});
    return cell;
}

float PZPopMenu::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&)
{
    return kRowHeight;
}

float PZPopMenu::heightForHeaderInSection(ui::TableView*, int)
{
    return view_Header_ ? view_Header_->frame().height : 0;
}

ui::View* PZPopMenu::viewForHeaderInSection(ui::TableView*, int)
{
    return view_Header_;
}

void PZPopMenu::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    const std::shared_ptr<PZMenuItem> item = arr_DataSource_.value(indexPath.row);
    Handle handle = aHandle_;
    dismiss();
    if (handle && item)
        handle(item, indexPath);
}
