// The stand-in's demo schools and its answer to "KRQM3030".
#include "standin/DemoSchools.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QJsonArray ask(const QJsonObject& params)
{
    standin::Request request;
    request.envelope = QJsonObject{{"datas", QJsonArray{params}}};
    const standin::Reply reply = standin::DemoSchools::schoolList(request, standin::DemoSchools::load(), "http://h:1");
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    EXPECT_EQ(answer.value("code").toString(), "1");
    return answer.value("datas").toArray();
}

QJsonObject params(const QString& city, const QString& county, const QString& sort, const QString& page,
                   const QString& lat = "0.000000", const QString& lon = "0.000000")
{
    return {{"city", city}, {"county", county}, {"sorttype", sort}, {"page", page}, {"lat", lat}, {"lon", lon}};
}

int total(const QString& city)
{
    int count = 0;
    for (int page = 1; page < 10; ++page)
        count += int(ask(params(city, "", "3", QString::number(page))).size());
    return count;
}

}  // namespace

TEST(DemoSchoolsTest, EveryRecordCarriesTheKeysTheScreensRead)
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

TEST(DemoSchoolsTest, CityCountySortPagesAndDistance)
{
    const int all = int(standin::DemoSchools::load().size());
    EXPECT_EQ(total("成都市"), all);
    EXPECT_EQ(total("成都"), all);
    EXPECT_EQ(total(""), all);
    EXPECT_EQ(total("北京"), 0);

    // Pages of ten from page 1.
    EXPECT_EQ(ask(params("成都", "", "3", "1")).size(), 10);
    EXPECT_EQ(ask(params("成都", "", "3", "0")).size(), 0);
    EXPECT_EQ(ask(params("成都", "", "3", "3")).size(), all - 20);

    // The county's schools first, each sort inside.
    struct Sort {
        QString type;
        const char* key;
    };
    for (const Sort& sort : {Sort{"1", "level"}, Sort{"2", "trainnum"}}) {
        SCOPED_TRACE(sort.key);
        const QJsonArray first = ask(params("成都市", "青羊区", sort.type, "1"));
        ASSERT_EQ(first.size(), 10);
        int i = 0;
        while (i < first.size() && first[i].toObject().value("county").toString() == "青羊区")
            ++i;
        EXPECT_EQ(i, 3);
        for (int k = 1; k < 3; ++k)
            EXPECT_GE(first[k - 1].toObject().value(sort.key).toString().toInt(),
                      first[k].toObject().value(sort.key).toString().toInt());
        for (int k = 4; k < 10; ++k)
            EXPECT_GE(first[k - 1].toObject().value(sort.key).toString().toInt(),
                      first[k].toObject().value(sort.key).toString().toInt());
    }

    // Distance in metres from the sent position, nearest first; none without a position.
    const QJsonArray near = ask(params("成都", "", "3", "1", "30.646500", "104.089000"));
    for (int k = 1; k < near.size(); ++k)
        EXPECT_LE(near[k - 1].toObject().value("distance").toString().toInt(),
                  near[k].toObject().value("distance").toString().toInt());
    EXPECT_LT(near[0].toObject().value("distance").toString().toInt(), 5000);
    EXPECT_FALSE(ask(params("成都", "", "3", "1")).at(0).toObject().contains("distance"));
    EXPECT_TRUE(near[0].toObject().value("imgpath").toString().startsWith("http://h:1/images/school_logo_"));
}
