#include "platform/system/ReverseGeocoder.h"

#include "platform/data/Bundle.h"
#include "platform/system/Scheduler.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace ui {

void ReverseGeocoder::notifyResult(const ReverseGeoCodeResult& result, int errorCode)
{
    if (ReverseGeocoderDelegate* d = delegate())
        d->onGetReverseGeoCodeResult(this, result, errorCode);
}

// --- table ---

namespace {
constexpr double kEarthRadiusKm = 6371.0;

double distanceKm(const LocationCoordinate2D& a, const LocationCoordinate2D& b)
{
    // Equirectangular approximation: plenty for places a few kilometres apart.
    const double toRad = M_PI / 180.0;
    const double x = (b.longitude - a.longitude) * toRad * std::cos((a.latitude + b.latitude) / 2 * toRad);
    const double y = (b.latitude - a.latitude) * toRad;
    return std::sqrt(x * x + y * y) * kEarthRadiusKm;
}
}  // namespace

TableReverseGeocoder::TableReverseGeocoder(const QString& tablePath, QObject* parent)
    : ReverseGeocoder(parent), tablePath_(tablePath)
{
}

QString TableReverseGeocoder::defaultTablePath()
{
    const QString fromEnv = qEnvironmentVariable("APP_GEOCODING_TABLE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return Bundle::main().pathForResource(QStringLiteral("geocoding_table"), QStringLiteral("json"));
}

bool TableReverseGeocoder::isTableLoaded()
{
    load();
    return usable_;
}

void TableReverseGeocoder::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    QFile file(tablePath_);
    if (tablePath_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonValue maxDistance = table.value(QStringLiteral("maxDistanceKm"));
    if (maxDistance.isDouble() && maxDistance.toDouble() > 0)
        maxDistanceKm_ = maxDistance.toDouble();
    for (const QJsonValue& value : table.value(QStringLiteral("places")).toArray()) {
        const QJsonObject place = value.toObject();
        const QJsonValue lat = place.value(QStringLiteral("lat"));
        const QJsonValue lon = place.value(QStringLiteral("lon"));
        if (!lat.isDouble() || !lon.isDouble())
            continue;
        places_.push_back(Place{AddressComponent{place.value(QStringLiteral("province")).toString(),
                                                 place.value(QStringLiteral("city")).toString(),
                                                 place.value(QStringLiteral("district")).toString()},
                                LocationCoordinate2D{lat.toDouble(), lon.toDouble()}});
    }
    usable_ = !places_.empty();
}

ReverseGeoCodeResult TableReverseGeocoder::lookUp(const LocationCoordinate2D& point, int* errorCode)
{
    load();
    ReverseGeoCodeResult result;
    result.location = point;
    if (!usable_) {
        *errorCode = GeocodeError::ServiceUnavailable;
        return result;
    }
    const Place* nearest = nullptr;
    double best = 0;
    for (const Place& place : places_) {
        const double d = distanceKm(point, place.centre);
        if (!nearest || d < best) {
            nearest = &place;
            best = d;
        }
    }
    if (!nearest || best > maxDistanceKm_) {
        *errorCode = GeocodeError::ResultNotFound;
        return result;
    }
    result.addressDetail = nearest->address;
    result.address = nearest->address.province + nearest->address.city + nearest->address.district;
    *errorCode = GeocodeError::NoError;
    return result;
}

bool TableReverseGeocoder::reverseGeoCode(const LocationCoordinate2D& point)
{
    int code = GeocodeError::NoError;
    const ReverseGeoCodeResult result = lookUp(point, &code);
    after(0, [this, result, code] { notifyResult(result, code); }, this);
    return true;
}

}  // namespace ui
