// The stand-in's demo lessons: coaches by filter, the dated classes of a coach, booking a
// class, every demo school's made lessons, and its dated answers.
#include "StandinFixture.h"

#include "standin/DemoLessons.h"
#include "standin/DemoSchools.h"

namespace standin_test {
namespace {

using DemoLessonsTest = WorldTest;

TEST_F(DemoLessonsTest, CoachesFilteredAndClassesBookedOnce)
{
    server->setToday(QDate(2016, 3, 7));
    auto coaches = [&](const QString& school, const QJsonObject& extra) {
        QJsonObject params{{"schoolcode", school}, {"subject", "3"}, {"sex", ""}, {"teachage", "0"}, {"star", "0"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            params[it.key()] = it.value();
        return datas("KRQM3020", params);
    };
    const QJsonArray all = coaches("JX028010", {});
    ASSERT_FALSE(all.isEmpty());
    for (const QJsonValue& c : coaches("JX028010", {{"sex", "女"}, {"star", "4"}, {"teachage", "5"}})) {
        EXPECT_EQ(c["coachsex"].toString(), "女");
        EXPECT_GE(c["coachstar"].toString().toInt(), 4);
        EXPECT_GE(c["teachage"].toString().toInt(), 5);
    }
    EXPECT_LT(coaches("JX028010", {{"star", "5"}}).size(), all.size());
    EXPECT_EQ(ask("KRQM3020", {{"schoolcode", "JX9"}})["code"].toString(), "0");

    // A coach of the other lesson school, whom no standing lesson keeps busy.
    const QString coachid = coaches("JX028002", {}).at(0)["coachid"].toString();
    auto timetable = [&] {
        return datas("KRQM3035", {{"uid", "u1"}, {"coachid", coachid}})[0]["workdates"].toArray();
    };
    const QJsonArray dates = timetable();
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
        return ask("KRQM3040", {{"uid", uid}, {"dutyid", id}, {"schoolcode", "JX028002"}});
    };
    EXPECT_EQ(book("u1", dutyid)["code"].toString(), "1");
    // A class is taken once for everybody.
    EXPECT_EQ(book("u1", dutyid)["msg"].toString(), "该课时已被预约");
    EXPECT_EQ(book("u2", dutyid)["msg"].toString(), "该课时已被预约");
    EXPECT_EQ(book("u1", "nope")["msg"].toString(), "课时不存在");
    EXPECT_EQ(book("u1", dates[20]["duties"][0]["dutyid"].toString())["code"].toString(), "1");  // the evening class
    EXPECT_EQ(book("u1", dates[21]["duties"][0]["dutyid"].toString())["code"].toString(), "1");
    EXPECT_EQ(book("u1", dutyid.left(dutyid.size() - 1) + "9")["msg"].toString(), "课时不存在");
    EXPECT_EQ(book("", dates[4]["duties"][0]["dutyid"].toString())["code"].toString(), "0");

    // The booked classes are no longer offered, and the evening's date has gone with its only
    // class.
    const QStringList booked{dutyid, dates[20]["duties"][0]["dutyid"].toString(),
                             dates[21]["duties"][0]["dutyid"].toString()};
    auto offered = [](const QJsonArray& workdates) {
        QStringList ids;
        for (const QJsonValue& d : workdates) {
            EXPECT_FALSE(d["duties"].toArray().isEmpty()) << d["date"].toString().toStdString();
            for (const QJsonValue& duty : d["duties"].toArray())
                ids << duty["dutyid"].toString();
        }
        return ids;
    };
    QStringList left = offered(dates);
    for (const QString& id : booked)
        left.removeOne(id);
    EXPECT_EQ(offered(timetable()), left);
}

TEST(DemoLessonsPlaceholders, DayPlaceholdersFollowTheSettableToday)
{
    standin::ServiceStandin server;
    server.setToday(QDate(2016, 2, 28));
    EXPECT_EQ(server.expand("${DAY}|${DAY+2}|${DAY-28}|${DAY+366}|${DAYX}"),
              QByteArray("2016-02-28|2016-03-01|2016-01-31|2017-02-28|${DAYX}"));
}

}  // namespace
}  // namespace standin_test
