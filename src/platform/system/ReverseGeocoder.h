#pragma once
#include "platform/system/LocationService.h"
#include "platform/system/WeakRef.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

namespace ui {

// Province, city and district of a place, in Chinese ("四川省", "成都市", "武侯区").
struct AddressComponent {
    QString province;
    QString city;
    QString district;
};

struct ReverseGeoCodeResult {
    LocationCoordinate2D location;
    QString address;                              // the three parts joined
    std::optional<AddressComponent> addressDetail;  // absent when nothing was found
};

// Error codes of a reverse-geocoding result.
namespace GeocodeError {
enum : int { NoError = 0, ResultNotFound = 1, ServiceUnavailable = 2 };
}

class ReverseGeocoder;

class ReverseGeocoderDelegate {
public:
    virtual ~ReverseGeocoderDelegate() = default;
    virtual void onGetReverseGeoCodeResult(ReverseGeocoder* searcher, const ReverseGeoCodeResult& result,
                                           int errorCode) = 0;
};

// Turns a coordinate into province, city and district. Each accepted request gives one
// later callback to the delegate, on the main thread.
class ReverseGeocoder : public QObject {
    Q_OBJECT
public:
    explicit ReverseGeocoder(QObject* parent = nullptr) : QObject(parent) {}

    // Not owned; one that is also a QObject is dropped when that object goes away.
    void setDelegate(ReverseGeocoderDelegate* delegate) { delegate_ = delegate; }
    ReverseGeocoderDelegate* delegate() const { return delegate_; }

    // false when the request was not accepted (no callback follows).
    virtual bool reverseGeoCode(const LocationCoordinate2D& point) = 0;

protected:
    void notifyResult(const ReverseGeoCodeResult& result, int errorCode);

private:
    WeakRef<ReverseGeocoderDelegate> delegate_;
};

// Answers from a small table of places (JSON): the nearest place within the table's
// maximum distance gives the result; farther away the result is "not found". A table that
// is missing or unreadable answers every request with ServiceUnavailable and no address.
//
//   {"maxDistanceKm": 30,
//    "places": [{"province": "四川省", "city": "成都市", "district": "武侯区",
//                "lat": 30.642, "lon": 104.043}, ...]}
class TableReverseGeocoder : public ReverseGeocoder {
    Q_OBJECT
public:
    explicit TableReverseGeocoder(const QString& tablePath = defaultTablePath(), QObject* parent = nullptr);

    bool reverseGeoCode(const LocationCoordinate2D& point) override;
    // The answer for a point, worked out at once (the callback gets the same).
    ReverseGeoCodeResult lookUp(const LocationCoordinate2D& point, int* errorCode);
    bool isTableLoaded();

    // APP_GEOCODING_TABLE when set, else the bundled table "geocoding_table.json".
    static QString defaultTablePath();

private:
    struct Place {
        AddressComponent address;
        LocationCoordinate2D centre;
    };
    void load();

    QString tablePath_;
    bool loaded_ = false;
    bool usable_ = false;
    double maxDistanceKm_ = 30;
    std::vector<Place> places_;
};

}  // namespace ui
