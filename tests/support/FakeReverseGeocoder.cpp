#include "support/FakeReverseGeocoder.h"

namespace ui {

bool FakeReverseGeocoder::reverseGeoCode(const LocationCoordinate2D& point)
{
    requests_.append(point);
    return accepts_;
}

ReverseGeoCodeResult FakeReverseGeocoder::found(const QString& province, const QString& city, const QString& district)
{
    ReverseGeoCodeResult result;
    result.addressDetail = AddressComponent{province, city, district};
    result.address = province + city + district;
    return result;
}

}  // namespace ui
