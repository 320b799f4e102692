// The stand-in's demo lessons and its dated answers.
#include "LessonsFixture.h"

#include <QJsonDocument>

namespace lessons_test {
namespace {

standin::Request requestWith(const QJsonObject& params)
{
    standin::Request request;
    request.envelope = QJsonObject{{"datas", QJsonArray{params}}};
    return request;
}

QJsonObject body(const standin::Reply& reply)
{
    return QJsonDocument::fromJson(reply.body).object();
}

TEST(DemoLessonsTest, CoachesFilteredAndClassesBookedOncePerUser)
{
    standin::DemoLessons demo(standin::DemoLessons::load());
    auto coaches = [&](const QJsonObject& extra) {
        QJsonObject params{{"schoolcode", "JX028010"}, {"subject", "3"}, {"sex", ""}, {"teachage", "0"}, {"star", "0"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            params[it.key()] = it.value();
        return body(demo.coaches(requestWith(params))).value("datas").toArray();
    };
    const QJsonArray all = coaches({});
    ASSERT_FALSE(all.isEmpty());
    for (const QJsonValue& c : coaches({{"sex", "女"}, {"star", "4"}, {"teachage", "5"}})) {
        EXPECT_EQ(c["coachsex"].toString(), "女");
        EXPECT_GE(c["coachstar"].toString().toInt(), 4);
        EXPECT_GE(c["teachage"].toString().toInt(), 5);
    }
    EXPECT_LT(coaches({{"star", "5"}}).size(), all.size());
    EXPECT_EQ(body(demo.coaches(requestWith({{"schoolcode", "JX9"}})))["code"].toString(), "0");

    const QDate today(2016, 3, 7);
    const QJsonObject table = body(demo.timetable(requestWith({{"coachid", all[0]["coachid"]}}), today));
    const QJsonArray dates = table["datas"][0]["workdates"].toArray();
    // Monday 2016-03-07: every day to the calendar's last day (Saturday 2016-03-26), then
    // tomorrow once more and the Sunday after the calendar.
    ASSERT_EQ(dates.size(), 22);
    EXPECT_EQ(dates[0]["date"].toString(), "2016-03-07");
    EXPECT_EQ(dates[19]["date"].toString(), "2016-03-26");
    EXPECT_EQ(dates[20]["date"].toString(), "2016-03-08");
    EXPECT_EQ(dates[21]["date"].toString(), "2016-03-27");
    EXPECT_EQ(standin::DemoLessons::calendarEnd(QDate(2016, 3, 6)), QDate(2016, 3, 26));   // Sunday
    EXPECT_EQ(standin::DemoLessons::calendarEnd(QDate(2016, 3, 12)), QDate(2016, 3, 26));  // Saturday
    for (const QJsonValue& d : dates) {
        const int n = int(d["duties"].toArray().size());
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 4);
    }
    const QString dutyid = dates[3]["duties"][0]["dutyid"].toString();
    auto book = [&](const QString& uid, const QString& id) {
        return body(demo.book(requestWith({{"uid", uid}, {"dutyid", id}, {"schoolcode", "JX028010"}}), today));
    };
    EXPECT_EQ(book("u1", dutyid)["code"].toString(), "1");
    EXPECT_EQ(book("u1", dutyid)["msg"].toString(), "该课时已被预约");
    EXPECT_EQ(book("u2", dutyid)["code"].toString(), "1");
    EXPECT_EQ(book("u1", "nope")["msg"].toString(), "课时不存在");
    EXPECT_EQ(book("u1", dates[20]["duties"][0]["dutyid"].toString())["code"].toString(), "1");  // the evening class
    EXPECT_EQ(book("u1", dates[21]["duties"][0]["dutyid"].toString())["code"].toString(), "1");
    EXPECT_EQ(book("u1", dutyid.left(dutyid.size() - 1) + "9")["msg"].toString(), "课时不存在");
}

TEST(DemoLessonsTest, DayPlaceholdersFollowTheSettableToday)
{
    standin::ServiceStandin server;
    server.setToday(QDate(2016, 2, 28));
    EXPECT_EQ(server.expand("${DAY}|${DAY+2}|${DAY-28}|${DAY+366}|${DAYX}"),
              QByteArray("2016-02-28|2016-03-01|2016-01-31|2017-02-28|${DAYX}"));
}

}  // namespace
}  // namespace lessons_test
