#include "schools/SchoolSelViewController.h"

#include "platform/navigation/NavigationController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "shared/SchoolRow.h"
#include "schools/SchoolScreens.h"
#include "schools/SearchListViewController.h"

UI_REGISTER_VIEW_CONTROLLER(SchoolSelViewController);

SchoolSelViewController::SchoolSelViewController(QObject* parent) : RegionListScreen(parent) {}

void SchoolSelViewController::viewDidLoad()
{
    searchButton = outlet<ui::Button>(QStringLiteral("searchButton"));
    if (searchButton) {
        searchButton->clickWithEvent(ui::ControlEvent::TouchUpInside, [this] {
            pushScreen<SearchListViewController>();
        });
    }
    RegionListScreen::viewDidLoad();
}

unsigned SchoolSelViewController::sortTypeForTag(int tag) const
{
    switch (tag) {
    case kXyTag:
        return 1;
    case kXsTag:
        return 2;
    case kJlTag:
        return 3;
    default:
        return 0;
    }
}

float SchoolSelViewController::rowHeight() const
{
    return SchoolRow::kHeight;
}

void SchoolSelViewController::fillRow(ui::TableViewCell* cell, const QJsonObject& record, int row)
{
    SchoolRow::fill(cell, record, row, [this](ui::Button* sender) { infoBtnClick(sender); });
}

void SchoolSelViewController::infoBtnClick(ui::View* sender)
{
    if (const QJsonObject* record = pagedList().rowAt(sender ? sender->tag() : -1))
        SchoolScreens::pushSchoolInfo(this, *record);
}

void SchoolSelViewController::rowSelected(const QJsonObject& record, int)
{
    SchoolRow::postChangeSchoolNTF(record);
    backAction();
}
