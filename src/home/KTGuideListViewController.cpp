#include "home/KTGuideListViewController.h"

#include "home/KTGuideDetailViewController.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"
#include "platform/views/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(KTGuideListViewController);

namespace {
const QString kCellIdentifier = QStringLiteral("CellIndentifier");
}

KTGuideListViewController::KTGuideListViewController()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

void KTGuideListViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tab_List_ = outlet<ui::TableView>(QStringLiteral("tab_List"));
    lab_Text_ = outlet<ui::Label>(QStringLiteral("lab_Text"));
    if (isShortScreen())
        stretchToFoot(tab_List_);
    if (tab_List_) {
        tab_List_->setBackgroundColor(Style::listPage());
        wireTable(tab_List_, this);
    }
    if (lab_Text_)
        lab_Text_->setText(str_Title_);
}

void KTGuideListViewController::buttonClicked(ui::View* sender)
{
    popOnBackButton(sender);
}

int KTGuideListViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(arr_DataSource_.size());
}

ui::TableViewCell* KTGuideListViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                    const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Qt::white);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
        cell->textLabel()->setTextAlignment(ui::TextAlignment::Left);
        cell->textLabel()->setFontSize(12);
        cell->textLabel()->setTextColor(Style::midGrey());
        cell->imageView()->setImage(ui::Image::named(QStringLiteral("Z_CommonImage_ListIcon")));
        // The light-grey line at the row's foot.
        auto* line = new ui::View(ui::Rect{0, kRowHeight - 0.5f, ui::Screen::main().bounds().width, 0.5f});
        line->setBackgroundColor(Style::rowLine());
        cell->contentView()->addSubview(line);
    }
    if (indexPath.row >= 0 && indexPath.row < arr_DataSource_.size())
        cell->textLabel()->setText(arr_DataSource_[indexPath.row].str_Name);
    return cell;
}

void KTGuideListViewController::didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= arr_DataSource_.size())
        return;
    chosen_ = arr_DataSource_[indexPath.row];
    performSegue(QStringLiteral("SEGUE_PUSH_GuideDetail"), nullptr);
    chosen_.reset();
}

void KTGuideListViewController::prepareForSegue(ui::StoryboardSegue& segue, QObject*)
{
    auto* detail = qobject_cast<KTGuideDetailViewController*>(segue.destination);
    if (detail && chosen_)
        detail->setModel_WebLoad(*chosen_);
}
