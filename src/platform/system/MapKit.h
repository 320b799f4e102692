#pragma once
#include "platform/system/LocationService.h"
#include "platform/system/ReverseGeocoder.h"
#include "platform/system/SharedInstance.h"

#include <QString>
#include <memory>

namespace ui {

class LocalMapKit;

// The map kit: started once with its key; makes the location service and the reverse
// geocoder; hears when the application goes to the background and comes back (map views
// pause and resume their drawing then).
class MapKit : public SharedInstance<MapKit, LocalMapKit> {
public:
    virtual ~MapKit() = default;

    // false when the kit refuses to start (for example without a key).
    virtual bool start(const QString& key) = 0;
    virtual bool isStarted() const = 0;
    virtual std::unique_ptr<LocationService> makeLocationService() = 0;
    virtual std::unique_ptr<ReverseGeocoder> makeReverseGeocoder() = 0;
    virtual void mapViewWillBackground() = 0;
    virtual void mapViewDidForeground() = 0;

    // Posted on the notification centre with the background and foreground notices.
    static constexpr const char* kWillBackgroundNotification = "MapViewWillBackgroundNotification";
    static constexpr const char* kDidForegroundNotification = "MapViewDidForegroundNotification";
};

// The kit of this machine: starts with any non-empty key; positions come from the NMEA
// track (NmeaLocationService), places from the bundled table (TableReverseGeocoder). Calls
// are recorded (KitCalls "map"), the key only as its fingerprint.
class LocalMapKit : public MapKit {
public:
    bool start(const QString& key) override;
    bool isStarted() const override { return started_; }
    std::unique_ptr<LocationService> makeLocationService() override;
    std::unique_ptr<ReverseGeocoder> makeReverseGeocoder() override;
    void mapViewWillBackground() override;
    void mapViewDidForeground() override;

    // Track and table for the services made from now on (empty: the defaults).
    void setTrackPath(const QString& path) { trackPath_ = path; }
    void setGeocodingTablePath(const QString& path) { tablePath_ = path; }

private:
    bool started_ = false;
    QString trackPath_;
    QString tablePath_;
};

}  // namespace ui
