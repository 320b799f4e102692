#include "platform/system/MapKit.h"

#include "platform/system/KitCalls.h"
#include "platform/system/NotificationCenter.h"

namespace ui {

// --- local kit ---

bool LocalMapKit::start(const QString& key)
{
    started_ = !key.trimmed().isEmpty();
    KitCalls::record(QStringLiteral("map"), QStringLiteral("start"),
                     {{QStringLiteral("key"), KitCalls::keyFingerprint(key)}, {QStringLiteral("result"), started_}});
    return started_;
}

std::unique_ptr<LocationService> LocalMapKit::makeLocationService()
{
    KitCalls::record(QStringLiteral("map"), QStringLiteral("makeLocationService"));
    return std::make_unique<NmeaLocationService>(trackPath_.isEmpty() ? NmeaLocationService::defaultTrackPath()
                                                                      : trackPath_);
}

std::unique_ptr<ReverseGeocoder> LocalMapKit::makeReverseGeocoder()
{
    KitCalls::record(QStringLiteral("map"), QStringLiteral("makeReverseGeocoder"));
    return std::make_unique<TableReverseGeocoder>(tablePath_.isEmpty() ? TableReverseGeocoder::defaultTablePath()
                                                                       : tablePath_);
}

void LocalMapKit::mapViewWillBackground()
{
    KitCalls::record(QStringLiteral("map"), QStringLiteral("mapViewWillBackground"));
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kWillBackgroundNotification));
}

void LocalMapKit::mapViewDidForeground()
{
    KitCalls::record(QStringLiteral("map"), QStringLiteral("mapViewDidForeground"));
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kDidForegroundNotification));
}

}  // namespace ui
