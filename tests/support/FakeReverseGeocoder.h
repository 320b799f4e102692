#pragma once
#include "platform/system/ReverseGeocoder.h"

#include <QList>

namespace ui {

// A geocoder answered by hand, for tests: requests are kept; answer() calls the delegate.
class FakeReverseGeocoder : public ReverseGeocoder {
    Q_OBJECT
public:
    using ReverseGeocoder::ReverseGeocoder;

    bool reverseGeoCode(const LocationCoordinate2D& point) override;
    QList<LocationCoordinate2D> requests() const { return requests_; }
    void answer(const ReverseGeoCodeResult& result, int errorCode) { notifyResult(result, errorCode); }
    // A found result with the three texts.
    static ReverseGeoCodeResult found(const QString& province, const QString& city, const QString& district);

    void setAccepts(bool accepts) { accepts_ = accepts; }

private:
    QList<LocationCoordinate2D> requests_;
    bool accepts_ = true;
};

}  // namespace ui
