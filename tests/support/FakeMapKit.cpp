#include "support/FakeMapKit.h"

#include "platform/system/KitCalls.h"

namespace ui {

bool FakeMapKit::start(const QString& key)
{
    ++starts_;
    keyFingerprint_ = KitCalls::keyFingerprint(key);
    started_ = startResult_;
    KitCalls::record(QStringLiteral("map"), QStringLiteral("start"),
                     {{QStringLiteral("key"), keyFingerprint_}, {QStringLiteral("result"), started_}});
    return startResult_;
}

void FakeMapKit::mapViewWillBackground()
{
    ++backgrounds_;
    KitCalls::record(QStringLiteral("map"), QStringLiteral("mapViewWillBackground"));
}

void FakeMapKit::mapViewDidForeground()
{
    ++foregrounds_;
    KitCalls::record(QStringLiteral("map"), QStringLiteral("mapViewDidForeground"));
}

std::unique_ptr<LocationService> FakeMapKit::makeLocationService()
{
    ++made_;
    auto service = std::make_unique<FakeLocationService>();
    location_ = service.get();
    return service;
}

std::unique_ptr<ReverseGeocoder> FakeMapKit::makeReverseGeocoder()
{
    ++made_;
    auto geocoder = std::make_unique<FakeReverseGeocoder>();
    geocoder_ = geocoder.get();
    return geocoder;
}

}  // namespace ui
