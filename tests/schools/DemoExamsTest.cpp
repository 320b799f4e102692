// The stand-in's demo exam places, plans and exams, and the booking that changes them.
#include "standin/DemoExams.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

standin::Request requestWith(const QJsonObject& params)
{
    standin::Request request;
    request.envelope = QJsonObject{{"datas", QJsonArray{params}}};
    return request;
}

QJsonObject answerOf(const standin::Reply& reply)
{
    return QJsonDocument::fromJson(reply.body).object();
}

}  // namespace

TEST(DemoExamsTest, PlacesCarryTheKeysTheScreensReadAndFollowTheRegionRules)
{
    standin::DemoExams demo(QDate(2024, 6, 16));
    ASSERT_GE(demo.places().size(), 12);
    for (const QJsonValue& value : demo.places()) {
        const QJsonObject place = value.toObject();
        for (const char* key : {"examroomid", "name", "imgpath", "studentnum", "passrate", "address", "lat", "lon",
                                "province", "city", "county"})
            EXPECT_TRUE(place.value(key).isString()) << key;
        EXPECT_FALSE(place.contains("plancount"));
    }

    struct Sort {
        QString type;
        const char* key;
    };
    for (const Sort& sort : {Sort{"1", "studentnum"}, Sort{"2", "passrate"}}) {
        SCOPED_TRACE(sort.key);
        const QJsonArray page = answerOf(demo.placeList(requestWith({{"city", "成都市"}, {"sorttype", sort.type},
                                                                      {"page", "1"}, {"lat", "0.000000"},
                                                                      {"lon", "0.000000"}}),
                                                        "http://h:1"))
                                    .value("datas")
                                    .toArray();
        ASSERT_EQ(page.size(), 10);
        for (int k = 1; k < page.size(); ++k)
            EXPECT_GE(page[k - 1].toObject().value(sort.key).toString().toDouble(),
                      page[k].toObject().value(sort.key).toString().toDouble());
        EXPECT_FALSE(page[0].toObject().contains("distance"));
    }
    const QJsonObject near = answerOf(demo.placeList(requestWith({{"city", "成都"}, {"county", "双流区"}, {"sorttype", "3"},
                                                                  {"page", "2"}, {"lat", "30.646500"},
                                                                  {"lon", "104.089000"}}),
                                                     "http://h:1"));
    const QJsonArray second = near.value("datas").toArray();
    EXPECT_EQ(second.size(), int(demo.places().size()) - 10);
    for (const QJsonValue& value : second)
        EXPECT_GT(value.toObject().value("distance").toString().toInt(), 0) << "plain metres";
    EXPECT_TRUE(second[0].toObject().value("imgpath").toString().startsWith("http://h:1/images/exam_place_"));
}

TEST(DemoExamsTest, PlansExamsAndBookingsPerLearner)
{
    standin::DemoExams demo(QDate(2024, 6, 16));
    const QString room = demo.places().at(0).toObject().value("examroomid").toString();
    const QString roomName = demo.places().at(0).toObject().value("name").toString();
    const QJsonArray plans = answerOf(demo.plans(requestWith({{"examroomid", room}}))).value("datas").toArray();
    ASSERT_GE(plans.size(), 4);
    ASSERT_LE(plans.size(), 6);
    EXPECT_EQ(plans[0].toObject().value("examtime").toString(), "2024-06-18 08:30");
    for (const QJsonValue& plan : plans)
        for (const char* key : {"examtime", "examineecount", "alreadycount", "examplancode"})
            EXPECT_TRUE(plan.toObject().value(key).isString()) << key;
    EXPECT_TRUE(answerOf(demo.plans(requestWith({{"examroomid", "nowhere"}}))).value("datas").toArray().isEmpty());

    auto examsOf = [&demo](const QString& uid) {
        return answerOf(demo.exams(requestWith({{"uid", uid}}))).value("datas").toArray();
    };
    const QJsonArray start = examsOf("a");
    ASSERT_EQ(start.size(), 4);
    EXPECT_EQ(start[0].toObject().value("status").toString(), "3");
    EXPECT_EQ(start[0].toObject().value("score").toString(), "96");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(start[i].toObject().value("subject").toString(), QString::number(i + 1));
        EXPECT_FALSE(start[i].toObject().value("examorderid").toString().isEmpty());
    }

    const QString code = plans[1].toObject().value("examplancode").toString();
    auto book = [&](const QString& uid, const QString& planCode) {
        return answerOf(demo.book(requestWith({{"uid", uid}, {"examroomid", room}, {"examplancode", planCode}})));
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
    EXPECT_EQ(answerOf(demo.plans(requestWith({{"examroomid", room}}))).value("datas").toArray()[1].toObject()
                  .value("alreadycount")
                  .toString()
                  .toInt(),
              plans[1].toObject().value("alreadycount").toString().toInt() + 3);

    // Another learner starts afresh.
    EXPECT_EQ(examsOf("b")[1].toObject().value("status").toString(), "0");
}
