#pragma once
#include "platform/system/LocationService.h"
#include "platform/system/ReverseGeocoder.h"

#include <QObject>
#include <QString>
#include <memory>

// The location singleton: starts the map kit with the application's map key and, when the
// kit starts, follows the phone's position and turns each position into province, city and
// county. The school and exam-place lists read the latest position and region from it.
//
// Position and region are only ever replaced: between a new position and its geocoding
// result the region still belongs to the previous position. Main thread only.
class BMKPoiManager : public QObject, public ui::LocationServiceDelegate, public ui::ReverseGeocoderDelegate {
    Q_OBJECT
public:
    static BMKPoiManager* shareBMKPoiManager();

    // Starts the kit and, when it starts, the location service and the reverse geocoder.
    // Called once, by the launch.
    void startBaiduMap();

    ui::LocationService* locService() const { return locService_.get(); }
    ui::ReverseGeocoder* geoSearch() const { return geoSearch_.get(); }
    float poiLat() const { return poiLat_; }
    float poiLon() const { return poiLon_; }
    // Null texts until a geocoding result carries them.
    QString province() const { return province_; }
    QString city() const { return city_; }
    QString county() const { return county_; }
    QString poiStr() const { return poiStr_; }

    // Location service and reverse geocoder callbacks.
    void didUpdateUserLocation(ui::LocationService* service, const ui::LocationCoordinate2D& coordinate) override;
    void didFailToLocateUserWithError(ui::LocationService* service, int errorCode) override;
    void onGetReverseGeoCodeResult(ui::ReverseGeocoder* searcher, const ui::ReverseGeoCodeResult& result,
                                   int errorCode) override;

    // Tests only: forget the instance, as after a restart.
    static void resetForTesting();

    ~BMKPoiManager() override;

private:
    BMKPoiManager() = default;

    std::unique_ptr<ui::LocationService> locService_;
    std::unique_ptr<ui::ReverseGeocoder> geoSearch_;
    float poiLat_ = 0;
    float poiLon_ = 0;
    QString province_;
    QString city_;
    QString county_;
    QString poiStr_;
};
