// The stand-in's demo schools and its answer to "KRQM3030": the region asked for, sorts that
// hold across pages, the distance from the position sent.
#include "StandinFixture.h"

#include "standin/DemoSchools.h"

#include <QSet>
#include <cmath>

namespace standin_test {
namespace {

// Where the location replay puts the learner: 成都 武侯区.
const QString kLat = QStringLiteral("30.642000");
const QString kLon = QStringLiteral("104.043000");

class DemoSchoolsTest : public WorldTest {
protected:
    QJsonArray list(const QString& province, const QString& city, const QString& county, const QString& sort,
                    const QString& page, const QString& lat = "0.000000", const QString& lon = "0.000000") const
    {
        const QJsonObject answer = ask("KRQM3030", {{"uid", "xueyuan01"}, {"schoolcode", "JX028010"},
                                                    {"province", province}, {"city", city}, {"county", county},
                                                    {"lon", lon}, {"lat", lat}, {"sorttype", sort}, {"page", page}});
        EXPECT_EQ(answer.value("code").toString(), "1");
        return answer.value("datas").toArray();
    }
    QJsonArray whole(const QString& city, const QString& county, const QString& sort, const QString& lat = kLat,
                     const QString& lon = kLon) const
    {
        return allPages([&](const QString& page) { return list("四川省", city, county, sort, page, lat, lon); });
    }
};

TEST_F(DemoSchoolsTest, EveryRecordCarriesTheKeysTheScreensRead)
{
    const QJsonArray schools = standin::DemoSchools::load();
    ASSERT_GE(schools.size(), 25);
    QSet<QString> counties;
    for (const QJsonValue& value : schools) {
        const QJsonObject school = value.toObject();
        for (const char* key : {"imgpath", "schoolname", "level", "trainnum", "traintime", "address", "schoolcode",
                                "phone", "lat", "lon", "province", "city", "county"})
            EXPECT_TRUE(school.value(key).isString()) << key << " of " << school.value("schoolname").toString().toStdString();
        counties << school.value("county").toString();
    }
    EXPECT_GE(counties.size(), 10);
}

TEST_F(DemoSchoolsTest, TheCityOrOneCountyInPagesOfTen)
{
    const int all = int(standin::DemoSchools::load().size());
    EXPECT_EQ(whole("成都市", "", "3").size(), all);
    EXPECT_EQ(whole("成都", "", "3").size(), all);
    EXPECT_EQ(whole("", "", "3").size(), all);
    EXPECT_EQ(whole("北京", "", "3").size(), 0);
    EXPECT_EQ(list("四川省", "成都", "", "3", "1").size(), 10);
    EXPECT_EQ(list("四川省", "成都", "", "3", "0").size(), 0);
    EXPECT_EQ(list("四川省", "成都", "", "3", "3").size(), all - 20);

    // Every county the demo schools cover answers its own schools and no other, asked as the
    // location manager names it ("成都市") and as the region picker does ("成都").
    QHash<QString, QSet<QString>> byCounty;
    for (const QJsonValue& value : standin::DemoSchools::load())
        byCounty[value["county"].toString()] << value["schoolcode"].toString();
    ASSERT_TRUE(byCounty.contains("武侯区"));  // where the location replay puts the learner
    for (auto it = byCounty.begin(); it != byCounty.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        for (const QString city : {"成都市", "成都"}) {
            const QStringList codes = valuesOf(whole(city, it.key(), "1"), "schoolcode");
            EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), it.value());
            EXPECT_EQ(codes.size(), it.value().size());
        }
    }
    // A county of the region table without demo schools answers an empty list, as the
    // service answers a region where it knows no school.
    for (const QString county : {"大邑县", "蒲江县", "(null)"}) {
        const QJsonObject answer = ask("KRQM3030", {{"city", "成都市"}, {"county", county}, {"sorttype", "3"}, {"page", "1"}});
        EXPECT_EQ(answer.value("code").toString(), "1");
        EXPECT_TRUE(answer.value("datas").toArray().isEmpty()) << county.toStdString();
    }
}

TEST_F(DemoSchoolsTest, EverySortHoldsAcrossPages)
{
    struct Sort {
        QString type;
        const char* key;
        bool highestFirst;
    };
    for (const Sort& sort : {Sort{"1", "level", true}, Sort{"2", "trainnum", true}, Sort{"3", "distance", false}}) {
        SCOPED_TRACE(sort.key);
        const QJsonArray schools = whole("成都市", "", sort.type);
        ASSERT_EQ(schools.size(), standin::DemoSchools::load().size());
        for (qsizetype k = 1; k < schools.size(); ++k) {
            const double before = schools[k - 1][sort.key].toString().toDouble();
            const double after = schools[k][sort.key].toString().toDouble();
            EXPECT_TRUE(sort.highestFirst ? before >= after : before <= after)
                << k << ": " << before << " then " << after;
        }
    }

    // The distance is counted from the position sent, in whole metres; none without one.
    const QJsonArray near = whole("成都市", "", "3");
    for (const QJsonValue& school : near) {
        const double metres = standin::DemoSchools::metresBetween(kLat.toDouble(), kLon.toDouble(),
                                                                  school["lat"].toString().toDouble(),
                                                                  school["lon"].toString().toDouble());
        EXPECT_EQ(school["distance"].toString().toLongLong(), std::llround(metres));
    }
    EXPECT_EQ(near[0]["county"].toString(), "武侯区");
    const QJsonArray far = whole("成都市", "", "3", "30.398958", "103.803611");  // at 成都新津驾校
    EXPECT_EQ(far[0]["schoolname"].toString(), "成都新津驾校");
    EXPECT_EQ(far[0]["distance"].toString(), "0");
    EXPECT_FALSE(list("四川省", "成都", "", "3", "1").at(0).toObject().contains("distance"));
    EXPECT_TRUE(near[0]["imgpath"].toString().startsWith(server->rootUrl() + "/images/school_logo_"));
}

}  // namespace
}  // namespace standin_test
