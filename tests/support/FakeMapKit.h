#pragma once
#include "platform/system/MapKit.h"
#include "support/FakeLocationService.h"
#include "support/FakeReverseGeocoder.h"

#include <QPointer>
#include <QString>
#include <memory>

namespace ui {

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
