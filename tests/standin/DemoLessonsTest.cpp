// The stand-in's demo lessons: coaches by filter, the dated classes of a coach, booking a
// class, every demo school's made lessons, and its dated answers.
#include "StandinFixture.h"

#include "standin/DemoLessons.h"
#include "standin/DemoSchools.h"

#include <QHash>
#include <optional>

namespace standin_test {
namespace {

using DemoLessonsTest = WorldTest;

TEST_F(DemoLessonsTest, CoachesFilteredAndClassesBookedOnce)
{
    server->setNow(QDateTime(QDate(2016, 3, 7), QTime(7, 30)));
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
    // Monday 2016-03-07 before the first class: every day to the calendar's last day
    // (Saturday 2016-03-26) and the Sunday after it, tomorrow ending with an evening class.
    ASSERT_EQ(dates.size(), 21);
    EXPECT_EQ(dates[0]["date"].toString(), "2016-03-07");
    EXPECT_EQ(dates[19]["date"].toString(), "2016-03-26");
    EXPECT_EQ(dates[20]["date"].toString(), "2016-03-27");
    EXPECT_EQ(standin::DemoLessons::calendarEnd(QDate(2016, 3, 6)), QDate(2016, 3, 26));   // Sunday
    EXPECT_EQ(standin::DemoLessons::calendarEnd(QDate(2016, 3, 12)), QDate(2016, 3, 26));  // Saturday
    const QJsonObject evening = dates[1]["duties"].toArray().last().toObject();
    EXPECT_EQ(evening["starttime"].toString(), "18:00");
    EXPECT_EQ(evening["endtime"].toString(), "20:00");
    for (const QJsonValue& d : dates) {
        const int n = int(d["duties"].toArray().size());
        EXPECT_GE(n, 1);
        EXPECT_LE(n, d == dates[1] ? 5 : 4);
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
    EXPECT_EQ(book("u1", evening["dutyid"].toString())["code"].toString(), "1");
    EXPECT_EQ(book("u1", dates[20]["duties"][0]["dutyid"].toString())["code"].toString(), "1");
    EXPECT_EQ(book("u1", dutyid.left(dutyid.size() - 1) + "9")["msg"].toString(), "课时不存在");
    EXPECT_EQ(book("", dates[4]["duties"][0]["dutyid"].toString())["code"].toString(), "0");

    // The booked classes are no longer offered; the others are.
    const QStringList booked{dutyid, evening["dutyid"].toString(), dates[20]["duties"][0]["dutyid"].toString()};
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

// The classes offered by one coach's timetable: date, dutyid, start, end.
struct Offered {
    QString date, dutyid, start, end;
};

QList<Offered> offeredBy(const QJsonArray& workdates)
{
    QList<Offered> classes;
    for (const QJsonValue& d : workdates)
        for (const QJsonValue& duty : d["duties"].toArray())
            classes.append({d["date"].toString(), duty["dutyid"].toString(), duty["starttime"].toString(),
                            duty["endtime"].toString()});
    return classes;
}

bool overlap(const Offered& a, const Offered& b)
{
    return a.date == b.date && a.start < b.end && b.start < a.end;
}

TEST_F(DemoLessonsTest, AClassThatHasBegunIsNeitherOfferedNorBooked)
{
    // A coach of the other lesson school (no standing lesson keeps him busy) with at least
    // two classes today.
    const standin::DemoLessons lessons(standin::DemoLessons::load(), standin::DemoSchools::load());
    QString coachid;
    QJsonArray today;
    for (int n = 1; n <= 10 && coachid.isEmpty(); ++n) {
        const QString id = QStringLiteral("JL002%1").arg(n, 2, 10, QLatin1Char('0'));
        const QJsonArray duties = lessons.dutiesOf(lessons.coach(id), kToday);
        if (duties.size() >= 2) {
            coachid = id;
            today = duties;
        }
    }
    ASSERT_FALSE(coachid.isEmpty());
    const QString first = today.at(0)["dutyid"].toString(), second = today.at(1)["dutyid"].toString();
    const QTime start = QTime::fromString(today.at(0)["starttime"].toString(), "HH:mm");
    auto offeredAt = [&](const QTime& time) {
        server->setNow(QDateTime(kToday, time));
        QStringList ids;
        for (const Offered& c : offeredBy(datas("KRQM3035", {{"uid", "u1"}, {"coachid", coachid}})[0]["workdates"].toArray()))
            ids << c.dutyid;
        return ids;
    };
    auto bookAt = [&](const QTime& time, const QString& dutyid) {
        server->setNow(QDateTime(kToday, time));
        return ask("KRQM3040", {{"uid", "u1"}, {"dutyid", dutyid}, {"schoolcode", "JX028002"}});
    };

    // A minute before its start the class is offered; from its start on it is not, and
    // booking it is refused, while the later class of the day is still offered.
    EXPECT_TRUE(offeredAt(start.addSecs(-60)).contains(first));
    for (const QTime& time : {start, start.addSecs(30), start.addSecs(69 * 60)}) {
        SCOPED_TRACE(time.toString().toStdString());
        const QStringList ids = offeredAt(time);
        EXPECT_FALSE(ids.contains(first));
        EXPECT_TRUE(ids.contains(second));
        const QJsonObject refused = bookAt(time, first);
        EXPECT_EQ(refused["code"].toString(), "0");
        EXPECT_EQ(refused["msg"].toString(), "该课时已开始");
    }
    // Late in the evening nothing of today is left; tomorrow's classes at the same hours are.
    const QStringList late = offeredAt(QTime(23, 59));
    for (const QJsonValue& duty : today)
        EXPECT_FALSE(late.contains(duty["dutyid"].toString()));
    EXPECT_TRUE(late.contains(lessons.dutiesOf(lessons.coach(coachid), kToday.addDays(1)).at(0)["dutyid"].toString()));
    // Booked a minute before it begins.
    EXPECT_EQ(bookAt(start.addSecs(-60), first)["code"].toString(), "1");
}

TEST_F(DemoLessonsTest, EveryTimetableListsEachDateOnceInOrderWithItsClassesInTimeOrder)
{
    // Every coach of both lesson schools, on each day of a week (from a Sunday), in the
    // afternoon, and again after bookings.
    QStringList coaches;
    for (const QString school : {"JX028010", "JX028002"})
        for (const QString subject : {"2", "3"})
            for (const QJsonValue& c : datas("KRQM3020", {{"schoolcode", school}, {"subject", subject}}))
                if (!coaches.contains(c["coachid"].toString()))
                    coaches << c["coachid"].toString();
    ASSERT_EQ(coaches.size(), 20);
    auto check = [&](const QString& coachid) {
        const QJsonArray workdates = datas("KRQM3035", {{"uid", "u1"}, {"coachid", coachid}})[0]["workdates"].toArray();
        ASSERT_FALSE(workdates.isEmpty()) << coachid.toStdString();
        QString previousDate;
        for (const QJsonValue& d : workdates) {
            const QString date = d["date"].toString();
            EXPECT_LT(previousDate, date) << coachid.toStdString() << ": " << date.toStdString() << " after "
                                          << previousDate.toStdString();
            previousDate = date;
            QString previousEnd;
            for (const QJsonValue& duty : d["duties"].toArray()) {
                EXPECT_LE(previousEnd, duty["starttime"].toString()) << coachid.toStdString() << " " << date.toStdString();
                EXPECT_LT(duty["starttime"].toString(), duty["endtime"].toString());
                previousEnd = duty["endtime"].toString();
            }
        }
    };
    for (int day = 0; day < 7; ++day) {
        server->setNow(QDateTime(QDate(2026, 12, 13).addDays(day), QTime(13, 9)));
        SCOPED_TRACE(server->today().toString(Qt::ISODate).toStdString());
        for (const QString& coachid : coaches)
            check(coachid);
    }
    for (const QString& coachid : {QString("JL01001"), QString("JL00201")}) {
        const QList<Offered> classes =
            offeredBy(datas("KRQM3035", {{"uid", "u1"}, {"coachid", coachid}})[0]["workdates"].toArray());
        ASSERT_GE(classes.size(), 3);
        for (const Offered& c : {classes[1], classes.last()})
            ASSERT_EQ(ask("KRQM3040", {{"uid", "u-" + c.dutyid}, {"dutyid", c.dutyid}})["code"].toString(), "1");
        check(coachid);
    }
}

TEST_F(DemoLessonsTest, ALearnerCannotBookTwoClassesThatOverlap)
{
    QList<Offered> all;
    QHash<QString, QString> coachOf;  // dutyid -> coach
    for (const QString school : {"JX028010", "JX028002"})
        for (const QJsonValue& c : datas("KRQM3020", {{"schoolcode", school}, {"subject", "2"}}))
            for (const Offered& o :
                 offeredBy(datas("KRQM3035", {{"uid", "u1"}, {"coachid", c["coachid"]}})[0]["workdates"].toArray())) {
                all << o;
                coachOf.insert(o.dutyid, c["coachid"].toString());
            }
    auto book = [&](const QString& uid, const Offered& c) {
        return ask("KRQM3040", {{"uid", uid}, {"dutyid", c.dutyid}, {"schoolcode", "JX028010"}});
    };
    auto stillOffered = [&](const Offered& c) {
        for (const Offered& o :
             offeredBy(datas("KRQM3035", {{"uid", "u3"}, {"coachid", coachOf.value(c.dutyid)}})[0]["workdates"].toArray()))
            if (o.dutyid == c.dutyid)
                return true;
        return false;
    };

    // A class booked while the stand-in runs: another coach's class at an overlapping time is
    // refused to the same learner and stays free for others; a class after it is not.
    const QString day = kToday.addDays(5).toString("yyyy-MM-dd");
    std::optional<std::pair<Offered, Offered>> pair;
    for (const Offered& a : all)
        for (const Offered& b : all)
            if (!pair && a.date == day && coachOf.value(a.dutyid) != coachOf.value(b.dutyid) && overlap(a, b))
                pair = std::pair(a, b);
    ASSERT_TRUE(pair.has_value());
    ASSERT_EQ(book("u1", pair->first)["code"].toString(), "1");
    const QJsonObject refused = book("u1", pair->second);
    EXPECT_EQ(refused["code"].toString(), "0");
    EXPECT_EQ(refused["msg"].toString(), "该时段已有预约");
    EXPECT_TRUE(stillOffered(pair->second));
    for (const Offered& later : all)
        if (later.date == day && later.start >= pair->first.end) {
            EXPECT_EQ(book("u1", later)["code"].toString(), "1") << later.start.toStdString();
            break;
        }
    EXPECT_EQ(book("u2", pair->second)["code"].toString(), "1");

    // The demo learner's own bookings count as well: in two days he drives from 08:00 to 10:00.
    const Offered mine{kToday.addDays(2).toString("yyyy-MM-dd"), "", "08:00", "10:00"};
    std::optional<Offered> clash;
    for (const Offered& o : all)
        if (!clash && overlap(o, mine))
            clash = o;
    ASSERT_TRUE(clash.has_value());
    EXPECT_EQ(book("xueyuan01", *clash)["msg"].toString(), "该时段已有预约");
    EXPECT_EQ(book("u4", *clash)["code"].toString(), "1");
}

TEST(DemoLessonsPlaceholders, DayPlaceholdersFollowTheSettableToday)
{
    standin::ServiceStandin server;
    server.setNow(QDateTime(QDate(2016, 2, 28), QTime(23, 59)));
    EXPECT_EQ(server.expand("${DAY}|${DAY+2}|${DAY-28}|${DAY+366}|${DAYX}"),
              QByteArray("2016-02-28|2016-03-01|2016-01-31|2017-02-28|${DAYX}"));
}

}  // namespace
}  // namespace standin_test
