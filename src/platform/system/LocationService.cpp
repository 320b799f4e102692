#include "platform/system/LocationService.h"

#include "platform/data/Bundle.h"

#include <QFile>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>

namespace ui {

void LocationService::notifyLocation(const LocationCoordinate2D& coordinate)
{
    if (LocationServiceDelegate* d = delegate())
        d->didUpdateUserLocation(this, coordinate);
}

void LocationService::notifyFailure(int errorCode)
{
    if (LocationServiceDelegate* d = delegate())
        d->didFailToLocateUserWithError(this, errorCode);
}

NmeaLocationService::NmeaLocationService(const QString& trackPath, QObject* parent)
    : LocationService(parent), trackPath_(trackPath)
{
}

NmeaLocationService::~NmeaLocationService()
{
    stopUserLocationService();
}

QString NmeaLocationService::defaultTrackPath()
{
    const QString fromEnv = qEnvironmentVariable("APP_LOCATION_TRACK");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return Bundle::main().pathForResource(QStringLiteral("location_track"), QStringLiteral("nmea"));
}

void NmeaLocationService::startUserLocationService()
{
    if (running_)
        return;
    running_ = true;
    file_ = new QFile(trackPath_, this);
    if (trackPath_.isEmpty() || !file_->open(QIODevice::ReadOnly)) {
        // No track to follow: the position is unknown. Told on the next turn of the event
        // loop, as a real source would.
        QMetaObject::invokeMethod(this, [this] { if (running_) notifyFailure(LocationError::LocationUnknown); },
                                  Qt::QueuedConnection);
        return;
    }
    auto* nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
    nmea->setDevice(file_);
    // Queued: the replay gives its first fix inside startUpdates(), but callers expect the
    // position to come after the start has returned.
    connect(nmea, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        if (!info.isValid() || !running_)
            return;
        const QGeoCoordinate c = info.coordinate();
        notifyLocation(LocationCoordinate2D{c.latitude(), c.longitude()});
    }, Qt::QueuedConnection);
    connect(nmea, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (error == QGeoPositionInfoSource::NoError)
            return;
        notifyFailure(error == QGeoPositionInfoSource::AccessError ? int(LocationError::Denied)
                                                                     : int(LocationError::LocationUnknown));
    }, Qt::QueuedConnection);
    source_ = nmea;
    nmea->startUpdates();
}

void NmeaLocationService::stopUserLocationService()
{
    if (!running_)
        return;
    running_ = false;
    if (source_) {
        source_->stopUpdates();
        source_->disconnect(this);
        delete source_;
        source_ = nullptr;
    }
    delete file_;
    file_ = nullptr;
}

}  // namespace ui
