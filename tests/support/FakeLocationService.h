#pragma once
#include "platform/system/LocationService.h"

namespace ui {

// A position source driven by hand, for tests: deliver() and fail() call the delegate at once.
class FakeLocationService : public LocationService {
    Q_OBJECT
public:
    using LocationService::LocationService;

    void startUserLocationService() override { running_ = true; ++starts_; }
    void stopUserLocationService() override { running_ = false; }
    bool isRunning() const override { return running_; }
    int startCount() const { return starts_; }

    void deliver(const LocationCoordinate2D& coordinate) { notifyLocation(coordinate); }
    void fail(int errorCode) { notifyFailure(errorCode); }

private:
    bool running_ = false;
    int starts_ = 0;
};

}  // namespace ui
