#include "schools/MapShowSchoolViewController.h"

#include "core/Read.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/ProgressHUD.h"
#include "schools/SchoolScreens.h"

UI_REGISTER_VIEW_CONTROLLER(MapShowSchoolViewController);

MapShowSchoolViewController::MapShowSchoolViewController(QObject* parent) : MapScreen(parent) {}

QString MapShowSchoolViewController::emptyMessage(int pageType)
{
    return pageType == 0 ? QStringLiteral("驾校列表无数据") : QStringLiteral("考场列表无数据");
}

void MapShowSchoolViewController::viewDidLoad()
{
    MapScreen::viewDidLoad();
    // The records as the opener's list holds them now; later changes to that list are not
    // followed.
    const QList<QJsonObject> records = dataArr_ ? *dataArr_ : QList<QJsonObject>();
    if (records.isEmpty()) {
        ui::ProgressHUD::showInfoWithStatus(emptyMessage(pageType_));
        return;
    }
    const QString titleKey = pageType_ == 0 ? QStringLiteral("schoolname") : QStringLiteral("name");
    for (const QJsonObject& record : records) {
        ui::PointAnnotation* pin = addSelectedPin(record, Read::textOrEmpty(record, titleKey));
        if (!pin)
            return;
        if (pins_.empty())
            centreOn(pin->coordinate());
        pins_.emplace_back(pin, record);
    }
}

void MapShowSchoolViewController::annotationViewForBubble(ui::MapView*, ui::PointAnnotation* annotation)
{
    if (pageType_ != 0)
        return;
    // The tapped pin's own record: two schools of one name each open their own page.
    for (const auto& [pin, record] : pins_) {
        if (pin == annotation) {
            SchoolScreens::pushSchoolInfo(this, record);
            return;
        }
    }
}
