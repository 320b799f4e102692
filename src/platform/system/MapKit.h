#pragma once
#include "platform/system/LocationService.h"
#include "platform/system/ReverseGeocoder.h"

#include <QPointer>
#include <QString>
#include <memory>

namespace ui {

// The map kit: started once with its key; makes the location service and the reverse
// geocoder; hears when the application goes to the background and comes back (map views
// pause and resume their drawing then).
class MapKit {
public:
    virtual ~MapKit() = default;

    // false when the kit refuses to start (for example without a key).
    virtual bool start(const QString& key) = 0;
    virtual bool isStarted() const = 0;
    virtual std::unique_ptr<LocationService> makeLocationService() = 0;
    virtual std::unique_ptr<ReverseGeocoder> makeReverseGeocoder() = 0;
    virtual void mapViewWillBackground() = 0;
    virtual void mapViewDidForeground() = 0;

    static MapKit& shared();
    static void setShared(std::unique_ptr<MapKit> kit);
    static void resetShared();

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

// A kit for tests: start() answers startResult(); the services it makes are fakes, kept
// (while they live) so the test can drive them. Start and the notices are recorded
// (KitCalls "map") like the local kit's.
class FakeMapKit : public MapKit {
public:
    explicit FakeMapKit(bool startResult = true) : startResult_(startResult) {}

    bool start(const QString& key) override;
    bool isStarted() const override { return started_; }
    std::unique_ptr<LocationService> makeLocationService() override;
    std::unique_ptr<ReverseGeocoder> makeReverseGeocoder() override;
    void mapViewWillBackground() override;
    void mapViewDidForeground() override;

    void setStartResult(bool result) { startResult_ = result; }
    int startCount() const { return starts_; }
    QString lastKeyFingerprint() const { return keyFingerprint_; }
    FakeLocationService* locationService() const { return location_.data(); }
    FakeReverseGeocoder* geocoder() const { return geocoder_.data(); }
    int servicesMade() const { return made_; }
    int backgroundCount() const { return backgrounds_; }
    int foregroundCount() const { return foregrounds_; }

private:
    bool startResult_;
    bool started_ = false;
    int starts_ = 0;
    int made_ = 0;
    int backgrounds_ = 0;
    int foregrounds_ = 0;
    QString keyFingerprint_;
    QPointer<FakeLocationService> location_;
    QPointer<FakeReverseGeocoder> geocoder_;
};

}  // namespace ui
