#pragma once
#include "platform/system/WeakRef.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QFile;
class QGeoPositionInfoSource;

namespace ui {

struct LocationCoordinate2D {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
    bool operator==(const LocationCoordinate2D&) const = default;
};

// Error codes of a failure to locate the user, with the phone platform's values.
namespace LocationError {
enum : int { LocationUnknown = 0, Denied = 1, Network = 2 };
}

class LocationService;

class LocationServiceDelegate {
public:
    virtual ~LocationServiceDelegate() = default;
    virtual void didUpdateUserLocation(LocationService*, const LocationCoordinate2D&) {}
    virtual void didFailToLocateUserWithError(LocationService*, int) {}
};

// Follows the phone's position once started and tells its delegate every new coordinate,
// on the main thread, until it is stopped or goes away.
class LocationService : public QObject {
    Q_OBJECT
public:
    explicit LocationService(QObject* parent = nullptr) : QObject(parent) {}

    // Not owned; one that is also a QObject is dropped when that object goes away.
    void setDelegate(LocationServiceDelegate* delegate) { delegate_ = delegate; }
    LocationServiceDelegate* delegate() const { return delegate_; }

    virtual void startUserLocationService() = 0;
    virtual void stopUserLocationService() = 0;
    virtual bool isRunning() const = 0;

protected:
    void notifyLocation(const LocationCoordinate2D& coordinate);
    void notifyFailure(int errorCode);

private:
    WeakRef<LocationServiceDelegate> delegate_;
};

// A real position source without hardware: replays an NMEA log (RMC/GGA sentences) at the
// pace of its time stamps. A file that cannot be opened reports LocationUnknown; a file
// without a usable fix simply never gives a position.
class NmeaLocationService : public LocationService {
    Q_OBJECT
public:
    explicit NmeaLocationService(const QString& trackPath = defaultTrackPath(), QObject* parent = nullptr);
    ~NmeaLocationService() override;

    void startUserLocationService() override;
    void stopUserLocationService() override;
    bool isRunning() const override { return running_; }
    QString trackPath() const { return trackPath_; }

    // APP_LOCATION_TRACK when set, else the bundled track "location_track.nmea".
    static QString defaultTrackPath();

private:
    QString trackPath_;
    QFile* file_ = nullptr;
    QGeoPositionInfoSource* source_ = nullptr;
    bool running_ = false;
};

}  // namespace ui
