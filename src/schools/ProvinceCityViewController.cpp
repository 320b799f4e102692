#include "schools/ProvinceCityViewController.h"

#include "platform/system/WeakRef.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "schools/RegionTable.h"
#include "shared/RowParts.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(ProvinceCityViewController);

ProvinceCityViewController::ProvinceCityViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("okBtnClick"), [this](ui::View* sender) { okBtnClick(sender); });
    registerAction(QStringLiteral("upSelBtnClick"), [this](ui::View* sender) { upSelBtnClick(sender); });
}

void ProvinceCityViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    tableview = outlet<ui::TableView>(QStringLiteral("tableview"));
    selShowLab = outlet<ui::Label>(QStringLiteral("selShowLab"));
    upSelBtn = outlet<ui::Button>(QStringLiteral("upSelBtn"));

    kpageType_ = 2;
    provinceIndex_ = 4;
    cityIndex_ = 0;
    countyIndex_ = 0;
    provinceStr_ = QStringLiteral("内蒙古");
    cityStr_ = QStringLiteral("呼和浩特");
    countyStr_ = QStringLiteral("新城区");
    areaDic_ = RegionTable::load();
    wireTable(tableview, this);
    flashShowLab();
}

void ProvinceCityViewController::flashShowLab()
{
    if (selShowLab)
        selShowLab->setText(QStringLiteral("%1 %2 %3").arg(provinceStr_, cityStr_, countyStr_));
}

QJsonArray ProvinceCityViewController::entries() const
{
    switch (kpageType_) {
    case 0:
        return RegionTable::provinces(areaDic_);
    case 1:
        return RegionTable::cities(areaDic_, provinceIndex_);
    case 2:
        return RegionTable::counties(areaDic_, provinceIndex_, cityIndex_);
    default:
        return {};
    }
}

QString ProvinceCityViewController::nameKey() const
{
    switch (kpageType_) {
    case 0:
        return QStringLiteral("p");
    case 1:
        return QStringLiteral("n");
    default:
        return QStringLiteral("s");
    }
}

int ProvinceCityViewController::numberOfRowsInSection(ui::TableView*, int)
{
    return int(entries().size());
}

ui::TableViewCell* ProvinceCityViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                      const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RowParts::reusedCell(tableView);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    const float width = ui::Screen::main().bounds().width;

    RowParts::addLabel(cell, ui::Rect{10, 11, width - 125, 18},
                         RegionTable::nameAt(entries(), indexPath.row, nameKey()), 15, Style::rowName());
    RowParts::addSeparator(cell, kRowHeight - 1);
    return cell;
}

void ProvinceCityViewController::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath)
{
    const int r = indexPath.row;
    const QString name = RegionTable::nameAt(entries(), r, nameKey());
    switch (kpageType_) {
    case 2:
        countyIndex_ = r;
        countyStr_ = name;
        break;
    case 1:
        cityIndex_ = r;
        cityStr_ = name;
        kpageType_ = 2;
        break;
    case 0:
        provinceIndex_ = r;
        provinceStr_ = name;
        kpageType_ = 1;
        break;
    default:
        break;
    }
    levelChanged();
}

void ProvinceCityViewController::upSelBtnClick(ui::View*)
{
    if (kpageType_ == 2) {
        kpageType_ = 1;
        countyStr_ = QString();
    } else if (kpageType_ == 1) {
        kpageType_ = 0;
        cityStr_ = QString();
    }
    levelChanged();
}

void ProvinceCityViewController::levelChanged()
{
    if (tableview)
        tableview->reloadData();
    flashShowLab();
}

void ProvinceCityViewController::okBtnClick(ui::View*)
{
    if (provinceStr_.isEmpty() || cityStr_.isEmpty() || countyStr_.isEmpty())
        return;
    // The handler runs before the pop; the picker may go with it, so keep what is needed.
    const auto back = ui::guard(this, [this] { backAction(); });
    if (ProvinceCityViewControllerDelegate* target = delegate_.get())
        target->provinceCitySelect(provinceStr_, cityStr_, countyStr_);
    back();
}
