// The location manager: map kit start, positions, reverse geocoding, the denied alert; with
// a hand-driven kit and with the real NMEA replay and place table.
#include "AppConfig.h"
#include "core/BMKPoiManager.h"
#include "platform/views/AlertView.h"
#include "platform/data/Bundle.h"
#include "platform/system/KitCalls.h"
#include "platform/system/MapKit.h"
#include "support/FakeMapKit.h"
#include "support/Harness.h"
#include "platform/views/AlertViewPrivate.h"

#include <QBuffer>
#include <QFile>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <QTemporaryDir>

using namespace ui;
using ui::test::advance;
using ui::test::waitUntil;

namespace {

const QString kDeniedMessage =
    QStringLiteral("您未开启当前程序的定位服务，请您到设置->隐私->定位服务,启动本程序的定位服务！");

class LocationManagerTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        BMKPoiManager::resetForTesting();
        KitCalls::clear();
    }
    void TearDown() override
    {
        BMKPoiManager::resetForTesting();
        MapKit::resetShared();
        AppTest::TearDown();
    }

    FakeMapKit* installFakeKit(bool starts)
    {
        auto kit = std::make_unique<FakeMapKit>(starts);
        FakeMapKit* raw = kit.get();
        MapKit::setShared(std::move(kit));
        return raw;
    }

    // A started manager on the hand-driven kit.
    BMKPoiManager* startOnFakeKit()
    {
        kit_ = installFakeKit(true);
        BMKPoiManager* manager = BMKPoiManager::shareBMKPoiManager();
        manager->startBaiduMap();
        return manager;
    }

    LocalMapKit* installLocalKit(const QString& track, const QString& table)
    {
        auto kit = std::make_unique<LocalMapKit>();
        kit->setTrackPath(track);
        kit->setGeocodingTablePath(table);
        LocalMapKit* raw = kit.get();
        MapKit::setShared(std::move(kit));
        return raw;
    }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    // Waits until a replay of `track` started now has gone past the track's last sentence (at
    // 02:30:01): a second replay of the same track with one more fix a second later reports
    // that fix.
    static ::testing::AssertionResult waitPastTheEndOf(const QString& track)
    {
        QByteArray data;
        QFile file(track);
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        const QByteArray fix = "GPRMC,023002.00,A,3038.7720,N,10402.8680,E,21.4,98.1,180524,,,A";
        char sum = 0;
        for (char c : fix)
            sum = char(sum ^ c);
        data += "\r\n$" + fix + '*' + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') + "\r\n";
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QNmeaPositionInfoSource probe(QNmeaPositionInfoSource::SimulationMode);
        probe.setDevice(&buffer);
        bool past = false;
        QObject::connect(&probe, &QGeoPositionInfoSource::positionUpdated, &probe,
                         [&past](const QGeoPositionInfo& info) { past = past || info.isValid(); });
        probe.startUpdates();
        const bool reported = waitUntil([&] {
            advance(0);
            return past;
        });
        probe.stopUpdates();
        test::processEvents();
        advance(0);
        if (!reported)
            return ::testing::AssertionFailure() << "the replay did not reach the end of " << track.toStdString();
        return ::testing::AssertionSuccess();
    }

    static QList<AlertView*> deniedAlerts()
    {
        QList<AlertView*> result;
        for (AlertView* alert : AlertViewPrivate::visibleAlerts())
            if (alert->message() == kDeniedMessage)
                result.append(alert);
        return result;
    }

    FakeMapKit* kit_ = nullptr;
    QTemporaryDir dir_;
};

TEST_F(LocationManagerTest, BeforeAnyPositionTheListsReadZeroAndNoRegion)
{
    BMKPoiManager* manager = startOnFakeKit();
    EXPECT_EQ(manager->poiLat(), 0.0f);
    EXPECT_EQ(manager->poiLon(), 0.0f);
    EXPECT_TRUE(manager->province().isNull());
    EXPECT_TRUE(manager->city().isNull());
    EXPECT_TRUE(manager->county().isNull());
    EXPECT_TRUE(manager->poiStr().isNull());
}

TEST_F(LocationManagerTest, RefusedKitStartMakesNoServicesAndNothingIsEverSet)
{
    FakeMapKit* kit = installFakeKit(false);
    BMKPoiManager* manager = BMKPoiManager::shareBMKPoiManager();
    manager->startBaiduMap();

    EXPECT_EQ(kit->startCount(), 1);
    EXPECT_EQ(kit->lastKeyFingerprint(), KitCalls::keyFingerprint(QStringLiteral(APP_MAP_KEY)));
    EXPECT_EQ(kit->servicesMade(), 0);
    EXPECT_EQ(manager->locService(), nullptr);
    EXPECT_EQ(manager->geoSearch(), nullptr);
    EXPECT_EQ(manager->poiLat(), 0.0f);
    EXPECT_TRUE(manager->province().isNull());
    EXPECT_TRUE(AlertViewPrivate::visibleAlerts().isEmpty());
}

TEST_F(LocationManagerTest, StartedKitFollowsPositionsAndRegionFollowsItsResult)
{
    BMKPoiManager* manager = startOnFakeKit();
    ASSERT_NE(kit_->locationService(), nullptr);
    ASSERT_NE(kit_->geocoder(), nullptr);
    EXPECT_EQ(manager->locService(), kit_->locationService());
    EXPECT_EQ(manager->geoSearch(), kit_->geocoder());
    EXPECT_EQ(kit_->locationService()->startCount(), 1);

    // First position: kept at once as 32-bit floats, looked up.
    const LocationCoordinate2D first{30.64620123456, 104.04780987654};
    kit_->locationService()->deliver(first);
    EXPECT_EQ(manager->poiLat(), float(first.latitude));
    EXPECT_EQ(manager->poiLon(), float(first.longitude));
    ASSERT_EQ(kit_->geocoder()->requests().size(), 1);
    EXPECT_EQ(kit_->geocoder()->requests().at(0), first);
    EXPECT_TRUE(manager->county().isNull());

    kit_->geocoder()->answer(FakeReverseGeocoder::found("四川省", "成都市", "武侯区"), GeocodeError::NoError);
    EXPECT_EQ(manager->province(), QStringLiteral("四川省"));
    EXPECT_EQ(manager->city(), QStringLiteral("成都市"));
    EXPECT_EQ(manager->county(), QStringLiteral("武侯区"));
    EXPECT_EQ(manager->poiStr(), QStringLiteral("武侯区"));

    // Second position: coordinates move at once, the region only with its own result.
    const LocationCoordinate2D second{30.6570, 104.0810};
    kit_->locationService()->deliver(second);
    EXPECT_EQ(manager->poiLat(), float(second.latitude));
    EXPECT_EQ(manager->poiLon(), float(second.longitude));
    EXPECT_EQ(kit_->geocoder()->requests().size(), 2);
    EXPECT_EQ(manager->county(), QStringLiteral("武侯区"));

    kit_->geocoder()->answer(FakeReverseGeocoder::found("四川省", "成都市", "锦江区"), GeocodeError::NoError);
    EXPECT_EQ(manager->county(), QStringLiteral("锦江区"));
    EXPECT_EQ(manager->poiStr(), QStringLiteral("锦江区"));
}

TEST_F(LocationManagerTest, ResultWithoutAddressClearsTheRegionWhateverItsCode)
{
    for (int code : {int(GeocodeError::ResultNotFound), int(GeocodeError::NoError)}) {
        SCOPED_TRACE(code);
        BMKPoiManager::resetForTesting();
        BMKPoiManager* manager = startOnFakeKit();
        kit_->locationService()->deliver({30.64, 104.05});
        kit_->geocoder()->answer(FakeReverseGeocoder::found("四川省", "成都市", "武侯区"), GeocodeError::NoError);
        kit_->locationService()->deliver({30.70, 104.10});
        kit_->geocoder()->answer(ReverseGeoCodeResult{}, code);
        EXPECT_TRUE(manager->province().isNull());
        EXPECT_TRUE(manager->city().isNull());
        EXPECT_TRUE(manager->county().isNull());
        EXPECT_TRUE(manager->poiStr().isNull());
        EXPECT_EQ(manager->poiLat(), 30.70f);
    }
}

TEST_F(LocationManagerTest, DeniedLocationGivesOneAlertPerFailureOtherErrorsNone)
{
    BMKPoiManager* manager = startOnFakeKit();
    kit_->locationService()->deliver({30.64, 104.05});

    struct Case {
        int code;
        int alertsAfter;
    };
    const Case cases[] = {{LocationError::LocationUnknown, 0}, {LocationError::Network, 0},
                          {LocationError::Denied, 1},          {LocationError::Denied, 2},
                          {LocationError::LocationUnknown, 2}};
    for (const Case& c : cases) {
        kit_->locationService()->fail(c.code);
        EXPECT_EQ(deniedAlerts().size(), c.alertsAfter) << "after code " << c.code;
    }

    AlertView* alert = deniedAlerts().constFirst();
    EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("我知道了")});
    EXPECT_EQ(alert->cancelButtonIndex(), -1);
    EXPECT_EQ(alert->delegate(), nullptr);
    test::screenshot(window(), QStringLiteral("startup_location_denied"));

    // The lists keep working with the last values.
    EXPECT_EQ(manager->poiLat(), 30.64f);
    test::pressAlertButton(QStringLiteral("我知道了"));
    EXPECT_EQ(deniedAlerts().size(), 1);
}

TEST_F(LocationManagerTest, LocalKitStartsOnlyWithAKey)
{
    const struct {
        QString key;
        bool starts;
    } cases[] = {{QString(), false}, {QStringLiteral("   "), false}, {QStringLiteral(APP_MAP_KEY), true}};
    for (const auto& c : cases) {
        LocalMapKit kit;
        EXPECT_EQ(kit.start(c.key), c.starts) << c.key.size();
        EXPECT_EQ(kit.isStarted(), c.starts);
    }
    // The record keeps no key, only its fingerprint.
    for (const KitCall& call : KitCalls::of(QStringLiteral("map")))
        for (const QVariant& v : call.args)
            EXPECT_FALSE(v.toString().contains(QStringLiteral(APP_MAP_KEY)));
}

TEST_F(LocationManagerTest, PlaceTableAnswersNearestDistrictOrNotFound)
{
    TableReverseGeocoder geocoder(TableReverseGeocoder::defaultTablePath());
    ASSERT_TRUE(geocoder.isTableLoaded());
    const struct {
        LocationCoordinate2D point;
        int code;
        const char* district;
    } cases[] = {
        {{30.6462, 104.0478}, GeocodeError::NoError, "武侯区"},    // start of the bundled drive
        {{30.6290, 104.0610}, GeocodeError::NoError, "武侯区"},    // its end
        {{30.6575, 104.0805}, GeocodeError::NoError, "锦江区"},
        {{30.6800, 104.0600}, GeocodeError::NoError, "青羊区"},
        {{30.5600, 104.2700}, GeocodeError::NoError, "龙泉驿区"},
        {{39.9087, 116.3975}, GeocodeError::ResultNotFound, nullptr},  // far outside the table
    };
    for (const auto& c : cases) {
        int code = -1;
        const ReverseGeoCodeResult result = geocoder.lookUp(c.point, &code);
        EXPECT_EQ(code, c.code) << c.point.latitude;
        if (c.district) {
            ASSERT_TRUE(result.addressDetail.has_value());
            EXPECT_EQ(result.addressDetail->province, QStringLiteral("四川省"));
            EXPECT_EQ(result.addressDetail->city, QStringLiteral("成都市"));
            EXPECT_EQ(result.addressDetail->district, QString::fromUtf8(c.district));
        } else {
            EXPECT_FALSE(result.addressDetail.has_value());
        }
    }
}

TEST_F(LocationManagerTest, RealTrackDeliversAPositionInChengduAndItsDistrict)
{
    installLocalKit(QString(), QString());  // the bundled track and table
    BMKPoiManager* manager = BMKPoiManager::shareBMKPoiManager();
    manager->startBaiduMap();
    ASSERT_NE(manager->locService(), nullptr);

    ASSERT_TRUE(waitUntil([&] {
        advance(0);  // the geocoder answers on the scheduler
        return !manager->county().isNull();
    }));
    EXPECT_NEAR(manager->poiLat(), 30.64, 0.03);
    EXPECT_NEAR(manager->poiLon(), 104.05, 0.03);
    EXPECT_EQ(manager->province(), QStringLiteral("四川省"));
    EXPECT_EQ(manager->city(), QStringLiteral("成都市"));
    EXPECT_EQ(manager->county(), QStringLiteral("武侯区"));
    EXPECT_EQ(manager->poiStr(), manager->county());
}

TEST_F(LocationManagerTest, UnusableTrackLeavesThePositionUnsetWithoutAlert)
{
    const QString table = TableReverseGeocoder::defaultTablePath();
    const struct {
        const char* what;
        QString track;
    } cases[] = {
        {"not NMEA", writeFile("garbage.nmea", QByteArray("hello\nthis is no track\n\x01\x02\xff\n"))},
        {"bad checksums",
         writeFile("badsum.nmea", "$GPRMC,023000.00,A,3038.7720,N,10402.8680,E,21.4,98.1,180524,,,A*00\r\n"
                                  "$GPGGA,023000.00,3038.7720,N,10402.8680,E,1,09,0.9,505.0,M,-31.5,M,,*00\r\n"
                                  "$GPRMC,023001.00,A,3038.7712,N,10402.8748,E,21.4,98.1,180524,,,A*00\r\n")},
        {"no fix", writeFile("nofix.nmea", "$GPRMC,023000.00,V,,,,,,,180524,,,N*7A\r\n"
                                           "$GPRMC,023001.00,V,,,,,,,180524,,,N*7B\r\n")},
        {"empty", writeFile("empty.nmea", QByteArray())},
        {"missing", dir_.filePath("missing.nmea")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BMKPoiManager::resetForTesting();
        installLocalKit(c.track, table);
        BMKPoiManager* manager = BMKPoiManager::shareBMKPoiManager();
        manager->startBaiduMap();
        ASSERT_NE(manager->locService(), nullptr);
        // Nothing comes, not even once the replay is past the track's end.
        ASSERT_TRUE(waitPastTheEndOf(c.track));
        EXPECT_EQ(manager->poiLat(), 0.0f);
        EXPECT_EQ(manager->poiLon(), 0.0f);
        EXPECT_TRUE(manager->county().isNull());
        EXPECT_TRUE(deniedAlerts().isEmpty());
    }
}

TEST_F(LocationManagerTest, MissingPlaceTableKeepsThePositionAndLeavesTheRegionUnset)
{
    installLocalKit(QString(), dir_.filePath("no-such-table.json"));
    BMKPoiManager* manager = BMKPoiManager::shareBMKPoiManager();
    manager->startBaiduMap();
    ASSERT_TRUE(waitUntil([&] { return manager->poiLat() != 0.0f; }));
    advance(0);
    test::processEvents();
    EXPECT_NEAR(manager->poiLat(), 30.64, 0.03);
    EXPECT_TRUE(manager->province().isNull());
    EXPECT_TRUE(manager->county().isNull());
    EXPECT_TRUE(manager->poiStr().isNull());
}

}  // namespace
