// The demo world holds together: a booked class shows up in every list that should show it,
// every listed school can be used, and every date belongs to the stand-in's today.
#include "StandinFixture.h"

#include "standin/DemoLessons.h"
#include "standin/DemoSchools.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace standin_test {
namespace {

using DemoWorldTest = WorldTest;

QDate dateOf(const QJsonValue& value)
{
    return QDate::fromString(value.toString().left(10), "yyyy-MM-dd");
}

TEST_F(DemoWorldTest, ABookedClassShowsUpEverywhereAndIsTaken)
{
    const QString learner = "xueyuan01";
    // The demo coach's timetable as the coach list opens it (科目二, 普通班).
    auto timetable = [&](const QString& uid) {
        return datas("KRQM3035", {{"uid", uid}, {"date", ""}, {"subject", "2"}, {"schoolcode", "JX028010"},
                                  {"coachid", "JL01001"}, {"coachschoolcode", "JX028010"}, {"ordertype", "1"}})[0]
            .toObject();
    };
    auto waitingLessons = [&] {
        return allPages([&](const QString& page) {
            return datas("KRQM405", {{"uid", "jiaolian01"}, {"schoolcode", "JX028010"}, {"page", page}});
        });
    };
    auto waitingBookings = [&] {
        return allPages([&](const QString& page) {
            return datas("KRQM3045", {{"uid", learner}, {"schoolcode", "JX028010"}, {"page", page}});
        });
    };
    const QJsonArray before = waitingBookings();
    const QJsonArray coachBefore = waitingLessons();

    // No class offered clashes with a lesson the coach or the learner's bookings already hold.
    const QJsonArray workdates = timetable(learner).value("workdates").toArray();
    ASSERT_FALSE(workdates.isEmpty());
    for (const QJsonValue& day : workdates)
        for (const QJsonValue& duty : day["duties"].toArray())
            for (const QJsonValue& lesson : coachBefore) {
                if (lesson["date"] != day["date"])
                    continue;
                EXPECT_FALSE(duty["starttime"].toString() < lesson["endtime"].toString()
                             && lesson["starttime"].toString() < duty["endtime"].toString())
                    << day["date"].toString().toStdString() << " " << duty["starttime"].toString().toStdString();
            }

    // A class a few days ahead, at a time the learner has no other booking.
    QJsonObject day, duty;
    for (const QJsonValue& d : workdates)
        for (const QJsonValue& c : d["duties"].toArray()) {
            const bool clashes = std::any_of(before.begin(), before.end(), [&](const QJsonValue& b) {
                return b["date"] == d["date"] && b["starttime"].toString() < c["endtime"].toString()
                    && c["starttime"].toString() < b["endtime"].toString();
            });
            if (duty.isEmpty() && dateOf(d["date"]) >= kToday.addDays(3) && !clashes) {
                day = d.toObject();
                duty = c.toObject();
            }
        }
    ASSERT_FALSE(duty.isEmpty());
    const QJsonObject booked = ask("KRQM3040", {{"uid", learner}, {"dutyid", duty["dutyid"]}, {"schoolcode", "JX028010"}});
    ASSERT_EQ(booked["code"].toString(), "1") << booked["msg"].toString().toStdString();

    // In the learner's waiting bookings, at its place among them.
    const QJsonArray after = waitingBookings();
    ASSERT_EQ(after.size(), before.size() + 1);
    qsizetype at = -1;
    for (qsizetype k = 0; k < after.size(); ++k) {
        if (after[k]["date"] == day["date"] && after[k]["starttime"] == duty["starttime"])
            at = k;
        if (k > 0) {
            EXPECT_LE(after[k - 1]["date"].toString() + after[k - 1]["starttime"].toString(),
                      after[k]["date"].toString() + after[k]["starttime"].toString());
        }
    }
    ASSERT_GE(at, 0);
    EXPECT_EQ(after[at]["coachname"].toString(), "王建国");
    EXPECT_EQ(after[at]["endtime"], duty["endtime"]);
    EXPECT_EQ(after[at]["price"], duty["price"]);
    EXPECT_EQ(after[at]["subject"].toString(), "2");
    EXPECT_EQ(after[at]["schoolcode"].toString(), "JX028010");

    // First among the recent bookings, with the type and subject it was booked with.
    const QJsonObject types = datas("KRQM3015", {{"uid", learner}, {"schoolcode", "JX028010"}})[0].toObject();
    const QJsonObject recent = types["orderhistory"][0].toObject();
    EXPECT_EQ(recent["coachid"].toString(), "JL01001");
    EXPECT_EQ(recent["ordertypeid"].toString(), "1");
    EXPECT_EQ(recent["ordertypename"].toString(), "普通班");
    EXPECT_EQ(recent["subject"].toString(), "2");
    EXPECT_EQ(valuesOf(types["orderhistory"].toArray(), "coachid").count("JL01001"), 1);

    // Among the demo coach's lessons to come, with the learner's name.
    const QJsonArray coachAfter = waitingLessons();
    ASSERT_EQ(coachAfter.size(), coachBefore.size() + 1);
    bool found = false;
    for (const QJsonValue& lesson : coachAfter)
        if (lesson["date"] == day["date"] && lesson["starttime"] == duty["starttime"]) {
            found = true;
            EXPECT_EQ(lesson["studentname"].toString(), "李明");
            EXPECT_EQ(lesson["subject"].toString(), "2");
        }
    EXPECT_TRUE(found);

    // No longer offered, to this learner or another, and refused when asked for again.
    for (const QString& uid : {learner, QString("xueyuan02")})
        for (const QJsonValue& d : timetable(uid).value("workdates").toArray())
            EXPECT_FALSE(valuesOf(d["duties"].toArray(), "dutyid").contains(duty["dutyid"].toString()));
    EXPECT_EQ(ask("KRQM3040", {{"uid", "xueyuan02"}, {"dutyid", duty["dutyid"]}, {"schoolcode", "JX028010"}})["msg"]
                  .toString(),
              "该课时已被预约");
    // Another learner sees nothing of it.
    EXPECT_TRUE(allPages([&](const QString& page) {
                    return datas("KRQM3045", {{"uid", "xueyuan02"}, {"page", page}});
                }).isEmpty());
}

TEST_F(DemoWorldTest, OneHistoryForTheLearnerAndTheCoachAtTimetableHours)
{
    const QString learner = "xueyuan01";
    auto pages = [&](const QString& code, const QString& uid) {
        return allPages([&](const QString& page) { return datas(code, {{"uid", uid}, {"page", page}}); });
    };
    using Lesson = std::tuple<QString, QString, QString>;  // date, start, end
    auto lessonOf = [](const QJsonValue& record) {
        return Lesson{record["date"].toString(), record["starttime"].toString(), record["endtime"].toString()};
    };
    const QJsonArray waiting = pages("KRQM3045", learner), past = pages("KRQM3055", learner);
    const QJsonArray coachWaiting = pages("KRQM405", "jiaolian01"), coachDone = pages("KRQM4010", "jiaolian01");
    ASSERT_EQ(waiting.size(), 23);
    ASSERT_EQ(past.size(), 27);
    ASSERT_EQ(coachWaiting.size(), 25);
    ASSERT_EQ(coachDone.size(), 30);

    // The learner's lessons with the demo coach are the coach's lessons with him, to come
    // (with their subject) and done, and his training history with the learner.
    QList<Lesson> mine, his, mineDone, hisDone;
    QStringList mineSubjects, hisSubjects;
    for (const QJsonValue& b : waiting)
        if (b["coachname"].toString() == "王建国") {
            mine << lessonOf(b);
            mineSubjects << b["subject"].toString();
        }
    for (const QJsonValue& l : coachWaiting)
        if (l["studentname"].toString() == "李明") {
            his << lessonOf(l);
            hisSubjects << l["subject"].toString();
        }
    for (const QJsonValue& b : past)
        if (b["coachid"].toString() == "JL01001")
            mineDone << lessonOf(b);
    for (const QJsonValue& l : coachDone)
        if (l["studentname"].toString() == "李明")
            hisDone << lessonOf(l);
    std::sort(mineDone.begin(), mineDone.end());
    std::sort(hisDone.begin(), hisDone.end());
    ASSERT_GE(mine.size(), 3);
    ASSERT_GE(mineDone.size(), 3);
    EXPECT_EQ(his, mine);
    EXPECT_EQ(hisSubjects, mineSubjects);
    EXPECT_EQ(hisDone, mineDone);
    QStringList trainings, pastTimes;
    for (const QJsonValue& t : datas("KRQM4020", {{"uid", "jiaolian01"}, {"starttime", "2000-01-01"},
                                                  {"endtime", kToday.toString("yyyy-MM-dd")}, {"studentuid", learner}}))
        trainings << t["traintime"].toString();
    for (const auto& [date, start, end] : mineDone)
        pastTimes << date + " " + start + "--" + end;
    std::sort(trainings.begin(), trainings.end());
    EXPECT_EQ(trainings, pastTimes);

    // Every one of them at the hours of the coaches' timetables, none overlapping another of
    // the same person.
    QSet<QPair<QString, QString>> hours;
    for (const QString coachid : {"JL01001", "JL01002", "JL01003", "JL01004", "JL01006", "JL01007"})
        for (const QJsonValue& d : datas("KRQM3035", {{"uid", learner}, {"coachid", coachid}})[0]["workdates"].toArray())
            for (const QJsonValue& duty : d["duties"].toArray())
                hours.insert({duty["starttime"].toString(), duty["endtime"].toString()});
    for (const QJsonArray& list : {waiting, past, coachWaiting, coachDone}) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            const Lesson a = lessonOf(list[i]);
            EXPECT_TRUE(hours.contains({std::get<1>(a), std::get<2>(a)}))
                << std::get<0>(a).toStdString() << " " << std::get<1>(a).toStdString();
            for (qsizetype j = 0; j < i; ++j) {
                const Lesson b = lessonOf(list[j]);
                EXPECT_FALSE(std::get<0>(a) == std::get<0>(b) && std::get<1>(a) < std::get<2>(b)
                             && std::get<1>(b) < std::get<2>(a))
                    << std::get<0>(a).toStdString() << " " << std::get<1>(a).toStdString();
            }
        }
    }

    // The recent bookings are coaches of his bookings.
    QStringList coachesBooked;
    for (const QJsonArray& list : {waiting, past})
        coachesBooked << valuesOf(list, "coachname");
    const QJsonArray recent = datas("KRQM3015", {{"uid", learner}, {"schoolcode", "JX028010"}})[0]["orderhistory"].toArray();
    ASSERT_FALSE(recent.isEmpty());
    for (const QJsonValue& r : recent)
        EXPECT_TRUE(coachesBooked.contains(r["coachname"].toString())) << r["coachname"].toString().toStdString();

    // Another learner starts with none of them.
    for (const char* code : {"KRQM3045", "KRQM3055"})
        EXPECT_TRUE(pages(code, "xueyuan02").isEmpty()) << code;
    EXPECT_TRUE(datas("KRQM3015", {{"uid", "xueyuan02"}, {"schoolcode", "JX028010"}})[0]["orderhistory"].toArray().isEmpty());
}

TEST_F(DemoWorldTest, EveryListedSchoolCanBeUsed)
{
    const QJsonArray schools = allPages([&](const QString& page) {
        return datas("KRQM3030", {{"city", "成都市"}, {"county", ""}, {"sorttype", "1"}, {"page", page}});
    });
    ASSERT_EQ(schools.size(), standin::DemoSchools::load().size());
    const QRegularExpression picture("coach_avatar_(\\d)\\.png$");
    QSet<QString> coachLists;
    for (const QJsonValue& school : schools) {
        const QString code = school["schoolcode"].toString();
        SCOPED_TRACE(school["schoolname"].toString().toStdString());
        const QJsonObject types = ask("KRQM3015", {{"uid", "xueyuan01"}, {"schoolcode", code}});
        ASSERT_EQ(types["code"].toString(), "1");
        const QStringList typeNames = valuesOf(types["datas"][0]["traintypes"].toArray(), "typename");
        EXPECT_TRUE(typeNames.contains("普通班"));
        EXPECT_GE(typeNames.size(), 3);
        QStringList names;
        for (const QString subject : {"2", "3"}) {
            const QJsonArray coaches = datas("KRQM3020", {{"uid", "xueyuan01"}, {"schoolcode", code}, {"subject", subject},
                                                          {"sex", ""}, {"teachage", "0"}, {"star", "0"}});
            EXPECT_FALSE(coaches.isEmpty()) << "subject " << subject.toStdString();
            for (const QJsonValue& coach : coaches) {
                names << coach["coachname"].toString();
                EXPECT_EQ(coach["school"], school["schoolname"]);
                // The picture shows a man (1, 2, 4, 5) or a woman (3, 6) as the coach is.
                const int shown = picture.match(coach["coachimg"].toString()).captured(1).toInt();
                EXPECT_EQ(shown == 3 || shown == 6, coach["coachsex"].toString() == "女")
                    << coach["coachname"].toString().toStdString() << " " << shown;
                const QJsonObject detail = datas("KRQM3025", {{"coachid", coach["coachid"]}})[0].toObject();
                EXPECT_FALSE(detail["description"].toString().isEmpty());
                const QJsonObject table = datas("KRQM3035", {{"uid", "xueyuan01"}, {"subject", subject},
                                                             {"schoolcode", code}, {"coachid", coach["coachid"]}})[0]
                                              .toObject();
                EXPECT_FALSE(table["workdates"].toArray().isEmpty());
            }
        }
        coachLists << names.join(",");
    }
    // Each school its own coaches.
    EXPECT_EQ(coachLists.size(), schools.size());

    // A made school is the same every time.
    for (const QJsonValue& school : standin::DemoSchools::load())
        EXPECT_EQ(standin::DemoLessons::madeLessons(school.toObject()),
                  standin::DemoLessons::madeLessons(school.toObject()));
}

TEST_F(DemoWorldTest, DatesBelongToTheStandinsToday)
{
    const QString learner = "xueyuan01";
    const QDate weeksAgo = kToday.addDays(-56);
    auto recent = [&](const QJsonValue& value) {
        const QDate day = dateOf(value);
        return day.isValid() && day <= kToday && day >= weeksAgo;
    };

    // Notices of the weeks before today, saying nothing of a season or a holiday.
    const QJsonArray notices =
        allPages([&](const QString& page) { return datas("KRQM1015", {{"uid", learner}, {"page", page}}); });
    ASSERT_FALSE(notices.isEmpty());
    const QRegularExpression season("春节|元旦|端午|中秋|国庆|清明|暑|寒假|夏|冬|节日");
    for (const QJsonValue& notice : notices) {
        EXPECT_TRUE(recent(notice["time"])) << notice["time"].toString().toStdString();
        EXPECT_FALSE(season.match(notice["name"].toString() + notice["content"].toString()).hasMatch())
            << notice["name"].toString().toStdString();
    }

    // Complaints of the weeks before today.
    const QJsonArray schoolComplaints = datas("KRQM30135", {{"uid", learner}});
    ASSERT_FALSE(schoolComplaints.isEmpty());
    for (const QJsonValue& complaint : schoolComplaints)
        EXPECT_TRUE(recent(complaint["createtime"])) << complaint["createtime"].toString().toStdString();

    // An exam complaint carries the date and place of the learner's exam of its subject.
    auto examOf = [&](int subject) { return datas("KRQM3085", {{"uid", learner}})[subject - 1].toObject(); };
    const QJsonObject first = examOf(1);
    ASSERT_FALSE(first["examtime"].toString().isEmpty());
    const QJsonArray examComplaints = datas("KRQM30130", {{"uid", learner}});
    ASSERT_FALSE(examComplaints.isEmpty());
    for (const QJsonValue& complaint : examComplaints) {
        EXPECT_TRUE(recent(complaint["complaint_time"]));
        EXPECT_EQ(complaint["zt"].toString(), "一");
        EXPECT_EQ(complaint["ksrq"].toString(), first["examtime"].toString().left(10));
        EXPECT_EQ(complaint["examgroundname"], first["examroom"]);
        EXPECT_FALSE(complaint["examgroundcode"].toString().isEmpty());
    }

    // A complaint about an exam booked now carries that exam's date and place.
    const QJsonObject place = datas("KRQM3090", {{"city", "成都市"}, {"sorttype", "2"}, {"page", "1"}})[0].toObject();
    const QJsonObject plan = datas("KRQM3095", {{"examroomid", place["examroomid"]}})[0].toObject();
    ASSERT_EQ(ask("KRQM30100", {{"uid", learner}, {"examroomid", place["examroomid"]}, {"examplancode", plan["examplancode"]}})
                  ["code"].toString(),
              "1");
    const QJsonObject second = examOf(2);
    ASSERT_EQ(ask("KRQM3089", {{"uid", learner}, {"examid", second["examorderid"]}, {"complaint_user", "李明"},
                               {"complaint_desc", "考场指引不清楚"}})["code"].toString(),
              "1");
    const QJsonObject sent = datas("KRQM30130", {{"uid", learner}}).last().toObject();
    EXPECT_EQ(sent["zt"].toString(), "二");
    EXPECT_EQ(sent["ksrq"].toString(), plan["examtime"].toString().left(10));
    EXPECT_EQ(sent["examgroundname"], place["name"]);
    EXPECT_EQ(sent["examgroundcode"], place["examroomid"]);
    EXPECT_EQ(dateOf(sent["complaint_time"]), kToday);

    // The coaches' comments and the past bookings lie before today, the exam plans after it.
    for (const QJsonValue& comment : datas("KRQM3025", {{"coachid", "JL01701"}})[0]["comments"].toArray())
        EXPECT_TRUE(recent(comment["datetime"]));
    for (const QJsonValue& p : datas("KRQM3095", {{"examroomid", place["examroomid"]}}))
        EXPECT_GT(dateOf(p["examtime"]), kToday);
}

}  // namespace
}  // namespace standin_test
