#include "core/BMKPoiManager.h"

#include "AppConfig.h"
#include "core/Messages.h"
#include "platform/views/AlertView.h"
#include "platform/system/MapKit.h"

namespace {
std::unique_ptr<BMKPoiManager>& instanceSlot()
{
    static std::unique_ptr<BMKPoiManager> instance;
    return instance;
}
}  // namespace

BMKPoiManager* BMKPoiManager::shareBMKPoiManager()
{
    if (!instanceSlot())
        instanceSlot().reset(new BMKPoiManager());
    return instanceSlot().get();
}

void BMKPoiManager::resetForTesting()
{
    instanceSlot().reset();
}

BMKPoiManager::~BMKPoiManager() = default;

void BMKPoiManager::startBaiduMap()
{
    ui::MapKit& kit = ui::MapKit::shared();
    if (!kit.start(QStringLiteral(APP_MAP_KEY)))
        return;

    locService_ = kit.makeLocationService();
    locService_->setDelegate(this);
    locService_->startUserLocationService();

    geoSearch_ = kit.makeReverseGeocoder();
    geoSearch_->setDelegate(this);
}

void BMKPoiManager::didUpdateUserLocation(ui::LocationService*, const ui::LocationCoordinate2D& coordinate)
{
    if (geoSearch_)
        geoSearch_->reverseGeoCode(coordinate);
    poiLat_ = float(coordinate.latitude);
    poiLon_ = float(coordinate.longitude);
}

void BMKPoiManager::onGetReverseGeoCodeResult(ui::ReverseGeocoder*, const ui::ReverseGeoCodeResult& result, int)
{
    // Whatever the error code: a result without an address clears the region.
    if (result.addressDetail) {
        province_ = result.addressDetail->province;
        city_ = result.addressDetail->city;
        county_ = result.addressDetail->district;
    } else {
        province_ = QString();
        city_ = QString();
        county_ = QString();
    }
    poiStr_ = county_;
}

void BMKPoiManager::didFailToLocateUserWithError(ui::LocationService*, int errorCode)
{
    if (errorCode != ui::LocationError::Denied)
        return;
    auto* alert = new ui::AlertView(Messages::kTipTitle,
                                    QStringLiteral("您未开启当前程序的定位服务，请您到设置->隐私->定位服务,启动本程序的定位服务！"),
                                    nullptr, QString(), {QStringLiteral("我知道了")});
    alert->show();
}
