// The stand-in's demo exam places, plans and exams, and the booking that changes them.
#include "StandinFixture.h"

#include "standin/DemoExams.h"

namespace standin_test {
namespace {

using DemoExamsTest = WorldTest;

TEST_F(DemoExamsTest, PlacesCarryTheKeysTheScreensReadAndSortAcrossTheCity)
{
    const standin::DemoExams demo;
    ASSERT_GE(demo.places().size(), 12);
    for (const QJsonValue& value : demo.places()) {
        const QJsonObject place = value.toObject();
        for (const char* key : {"examroomid", "name", "imgpath", "studentnum", "passrate", "address", "lat", "lon",
                                "province", "city", "county"})
            EXPECT_TRUE(place.value(key).isString()) << key;
        EXPECT_FALSE(place.contains("plancount"));
    }

    // The places of the whole city, whatever county is sent, each sort holding across pages.
    auto places = [&](const QString& sort, const QString& lat = "0.000000", const QString& lon = "0.000000") {
        return allPages([&](const QString& page) {
            return datas("KRQM3090", {{"city", "成都市"}, {"county", "武侯区"}, {"sorttype", sort}, {"page", page},
                                      {"lat", lat}, {"lon", lon}});
        });
    };
    struct Sort {
        QString type;
        const char* key;
        bool highestFirst;
    };
    for (const Sort& sort : {Sort{"1", "studentnum", true}, Sort{"2", "passrate", true}}) {
        SCOPED_TRACE(sort.key);
        const QJsonArray all = places(sort.type);
        ASSERT_EQ(all.size(), demo.places().size());
        for (qsizetype k = 1; k < all.size(); ++k)
            EXPECT_GE(all[k - 1][sort.key].toString().toDouble(), all[k][sort.key].toString().toDouble()) << k;
        EXPECT_FALSE(all[0].toObject().contains("distance"));
    }
    const QJsonArray near = places("3", "30.646500", "104.089000");
    for (qsizetype k = 1; k < near.size(); ++k)
        EXPECT_LE(near[k - 1]["distance"].toString().toInt(), near[k]["distance"].toString().toInt()) << k;
    EXPECT_GT(near[0]["distance"].toString().toInt(), 0) << "plain metres";
    EXPECT_TRUE(near[0]["imgpath"].toString().startsWith(server->rootUrl() + "/images/exam_place_"));
}

TEST_F(DemoExamsTest, PlansExamsAndBookingsPerLearner)
{
    server->setToday(QDate(2024, 6, 16));
    const standin::DemoExams demo;
    const QString room = demo.places().at(0).toObject().value("examroomid").toString();
    const QString roomName = demo.places().at(0).toObject().value("name").toString();
    const QJsonArray plans = datas("KRQM3095", {{"examroomid", room}});
    ASSERT_GE(plans.size(), 4);
    ASSERT_LE(plans.size(), 6);
    EXPECT_EQ(plans[0].toObject().value("examtime").toString(), "2024-06-18 08:30");
    for (const QJsonValue& plan : plans)
        for (const char* key : {"examtime", "examineecount", "alreadycount", "examplancode"})
            EXPECT_TRUE(plan.toObject().value(key).isString()) << key;
    EXPECT_TRUE(datas("KRQM3095", {{"examroomid", "nowhere"}}).isEmpty());
    // The plans follow the stand-in's today.
    server->setToday(QDate(2024, 7, 1));
    EXPECT_EQ(datas("KRQM3095", {{"examroomid", room}})[0]["examtime"].toString(), "2024-07-03 08:30");
    server->setToday(QDate(2024, 6, 16));

    auto examsOf = [&](const QString& uid) { return datas("KRQM3085", {{"uid", uid}}); };
    const QJsonArray start = examsOf("a");
    ASSERT_EQ(start.size(), 4);
    EXPECT_EQ(start[0].toObject().value("status").toString(), "3");
    EXPECT_EQ(start[0].toObject().value("score").toString(), "96");
    EXPECT_LT(QDate::fromString(start[0]["examtime"].toString().left(10), "yyyy-MM-dd"), QDate(2024, 6, 16));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(start[i].toObject().value("subject").toString(), QString::number(i + 1));
        EXPECT_FALSE(start[i].toObject().value("examorderid").toString().isEmpty());
    }

    const QString code = plans[1].toObject().value("examplancode").toString();
    auto book = [&](const QString& uid, const QString& planCode) {
        return ask("KRQM30100", {{"uid", uid}, {"examroomid", room}, {"examplancode", planCode}});
    };
    // An unknown plan is refused with a message.
    EXPECT_EQ(book("a", "nothing").value("code").toString(), "0");
    EXPECT_FALSE(book("a", "nothing").value("msg").toString().isEmpty());

    // Three subjects to book, then none left.
    for (int subject = 2; subject <= 4; ++subject) {
        SCOPED_TRACE(subject);
        EXPECT_EQ(book("a", code).value("code").toString(), "1");
        const QJsonObject booked = examsOf("a")[subject - 1].toObject();
        EXPECT_EQ(booked.value("status").toString(), "1");
        EXPECT_EQ(booked.value("examroom").toString(), roomName);
        EXPECT_EQ(booked.value("examtime"), plans[1].toObject().value("examtime"));
        EXPECT_FALSE(booked.contains("score"));
    }
    const QJsonObject none = book("a", code);
    EXPECT_EQ(none.value("code").toString(), "0");
    EXPECT_FALSE(none.value("msg").toString().isEmpty());
    EXPECT_EQ(datas("KRQM3095", {{"examroomid", room}})[1]["alreadycount"].toString().toInt(),
              plans[1].toObject().value("alreadycount").toString().toInt() + 3);

    // Another learner starts afresh.
    EXPECT_EQ(examsOf("b")[1].toObject().value("status").toString(), "0");
}

}  // namespace
}  // namespace standin_test
