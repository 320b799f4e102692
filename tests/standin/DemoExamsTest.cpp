// The stand-in's demo exam places, plans and exams, and the booking that changes them: the
// service decides the subject a learner books, the next one in order.
#include "StandinFixture.h"

#include "standin/DemoExams.h"
#include "standin/DemoSchools.h"

#include <QJsonDocument>
#include <QSet>

namespace standin_test {
namespace {

using DemoExamsTest = WorldTest;

QJsonObject answerOf(const standin::Reply& reply)
{
    return QJsonDocument::fromJson(reply.body).object();
}

standin::Request requestWith(const QJsonObject& params)
{
    standin::Request request;
    request.envelope = QJsonObject{{"datas", QJsonArray{params}}};
    return request;
}

QSet<QString> idsOf(const QJsonArray& places)
{
    QSet<QString> ids;
    for (const QJsonValue& place : places)
        ids.insert(place["examroomid"].toString());
    return ids;
}

TEST_F(DemoExamsTest, PlacesCarryTheKeysTheScreensReadAndSortAcrossTheCity)
{
    const standin::DemoExams demo;
    ASSERT_GE(demo.places().size(), 12);
    QSet<QString> fields;
    for (const QJsonValue& value : demo.places()) {
        const QJsonObject place = value.toObject();
        for (const char* key : {"examroomid", "name", "imgpath", "studentnum", "passrate", "address", "lat", "lon",
                                "province", "city", "county"})
            EXPECT_TRUE(place.value(key).isString()) << key;
        EXPECT_FALSE(place.contains("plancount"));
        EXPECT_FALSE(place.contains("subjects"));
        EXPECT_FALSE(demo.subjectsAt(place["examroomid"].toString()).isEmpty());
        if (demo.subjectsAt(place["examroomid"].toString()).contains("2"))
            fields.insert(place["examroomid"].toString());
    }
    // More than a page of them for the demo learner's 科目二.
    ASSERT_GT(fields.size(), standin::DemoSchools::kPageSize);

    // The places of the whole city that hold the learner's subject, whatever county is sent,
    // each sort holding across pages.
    auto places = [&](const QString& sort, const QString& lat = "0.000000", const QString& lon = "0.000000") {
        return allPages([&](const QString& page) {
            return datas("KRQM3090", {{"uid", "xueyuan01"}, {"city", "成都市"}, {"county", "武侯区"}, {"sorttype", sort},
                                      {"page", page}, {"lat", lat}, {"lon", lon}});
        });
    };
    struct Sort {
        QString type;
        const char* key;
    };
    for (const Sort& sort : {Sort{"1", "studentnum"}, Sort{"2", "passrate"}}) {
        SCOPED_TRACE(sort.key);
        const QJsonArray all = places(sort.type);
        EXPECT_EQ(idsOf(all), fields);
        ASSERT_EQ(all.size(), fields.size());
        for (qsizetype k = 1; k < all.size(); ++k)
            EXPECT_GE(all[k - 1][sort.key].toString().toDouble(), all[k][sort.key].toString().toDouble()) << k;
        EXPECT_FALSE(all[0].toObject().contains("distance"));
    }
    const QJsonArray near = places("3", "30.646500", "104.089000");
    ASSERT_EQ(near.size(), fields.size());
    for (qsizetype k = 1; k < near.size(); ++k)
        EXPECT_LE(near[k - 1]["distance"].toString().toInt(), near[k]["distance"].toString().toInt()) << k;
    EXPECT_GT(near[0]["distance"].toString().toInt(), 0) << "plain metres";
    EXPECT_TRUE(near[0]["imgpath"].toString().startsWith(server->rootUrl() + "/images/exam_place_"));
}

// Whatever the learner has passed, his exams end with the one subject to book, the places
// are those holding its exams, and a booking books that subject.
TEST(DemoExamsOrder, TheNextSubjectInOrderIsListedOfferedAndBooked)
{
    const QDate today(2026, 3, 11);
    const QJsonObject file = standin::DemoExams::load();
    const QJsonObject passedOne = file["exams"][0].toObject();
    ASSERT_EQ(passedOne["subject"].toString(), "1");
    ASSERT_EQ(passedOne["status"].toString(), "3");
    struct Case {
        int passed;      // subjects 1 to `passed` passed
        QString toBook;  // the subject offered, none when every one is passed
    };
    for (const Case& c : {Case{0, "1"}, Case{1, "2"}, Case{2, "3"}, Case{3, "4"}, Case{4, ""}}) {
        SCOPED_TRACE(c.passed);
        QJsonObject data = file;
        QJsonArray start;
        for (int subject = 1; subject <= c.passed; ++subject) {
            QJsonObject exam = passedOne;
            exam["subject"] = QString::number(subject);
            start.append(exam);
        }
        data["exams"] = start;
        standin::DemoExams demo(data);

        EXPECT_EQ(demo.subjectToBook("u"), c.toBook);
        const QJsonArray exams = demo.examsOf("u", today);
        QStringList subjects, statuses;
        for (const QJsonValue& exam : exams) {
            subjects << exam["subject"].toString();
            statuses << exam["status"].toString();
        }
        QStringList expected;
        for (int subject = 1; subject <= std::min(c.passed + 1, 4); ++subject)
            expected << QString::number(subject);
        EXPECT_EQ(subjects, expected) << "the subjects up to the one to book, none after it";
        EXPECT_EQ(statuses.count("0"), c.toBook.isEmpty() ? 0 : 1);
        if (!c.toBook.isEmpty()) {
            EXPECT_EQ(statuses.last(), "0");
        }

        const QJsonArray places =
            answerOf(demo.placeList(requestWith({{"uid", "u"}, {"city", "成都市"}, {"sorttype", "2"}, {"page", "1"}}), ""))
                ["datas"]
                    .toArray();
        if (c.toBook.isEmpty()) {
            EXPECT_TRUE(places.isEmpty());
            const QJsonObject refused = answerOf(demo.book(
                requestWith({{"uid", "u"}, {"examroomid", "KC028012"}, {"examplancode", "KC028012-01"}}), today));
            EXPECT_EQ(refused["msg"].toString(), standin::DemoExams::kNothingToBook);
            continue;
        }
        ASSERT_FALSE(places.isEmpty());
        for (const QJsonValue& place : places) {
            const QString name = place["name"].toString();
            EXPECT_TRUE(demo.subjectsAt(place["examroomid"].toString()).contains(c.toBook)) << name.toStdString();
            // Theory centres for 科目一 and 科目四, training fields for 科目二, road routes for 科目三.
            if (c.toBook == "3") {
                EXPECT_TRUE(name.contains("科目三") || name.contains("考试中心")) << name.toStdString();
            } else if (c.toBook == "2") {
                EXPECT_FALSE(name.contains("理论") || name.contains("科目三")) << name.toStdString();
            } else {
                EXPECT_FALSE(name.contains("科目二") || name.contains("科目三")) << name.toStdString();
            }
        }

        const QJsonObject place = places[0].toObject();
        const QJsonArray plans =
            answerOf(demo.plans(requestWith({{"uid", "u"}, {"examroomid", place["examroomid"]}}), today))["datas"].toArray();
        ASSERT_FALSE(plans.isEmpty());
        const QJsonObject booked = answerOf(demo.book(
            requestWith({{"uid", "u"}, {"examroomid", place["examroomid"]}, {"examplancode", plans[0]["examplancode"]}}),
            today));
        ASSERT_EQ(booked["code"].toString(), "1") << booked["msg"].toString().toStdString();
        const QJsonArray after = demo.examsOf("u", today);
        ASSERT_EQ(after.size(), exams.size());
        for (qsizetype k = 0; k + 1 < after.size(); ++k)
            EXPECT_EQ(after[k], exams[k]) << "an earlier subject changed";
        EXPECT_EQ(after.last()["subject"].toString(), c.toBook);
        EXPECT_EQ(after.last()["status"].toString(), "1");
        EXPECT_EQ(after.last()["examroom"], place["name"]);
        EXPECT_EQ(after.last()["examtime"], plans[0]["examtime"]);
    }
}

TEST_F(DemoExamsTest, PlansExamsAndBookingsPerLearner)
{
    server->setNow(QDateTime(QDate(2024, 6, 16), QTime(9, 0)));
    const standin::DemoExams demo;
    // A training field and a theory centre.
    const QString field = "KC028004", theory = "KC028012";
    ASSERT_EQ(demo.subjectsAt(field), QStringList{"2"});
    ASSERT_FALSE(demo.subjectsAt(theory).contains("2"));
    auto plansAt = [&](const QString& uid, const QString& room) -> const QJsonArray {
        return datas("KRQM3095", {{"uid", uid}, {"examroomid", room}});
    };
    const QJsonArray plans = plansAt("a", field);
    ASSERT_GE(plans.size(), 4);
    ASSERT_LE(plans.size(), 6);
    EXPECT_EQ(plans[0].toObject().value("examtime").toString(), "2024-06-18 08:30");
    for (const QJsonValue& plan : plans)
        for (const char* key : {"examtime", "examineecount", "alreadycount", "examplancode"})
            EXPECT_TRUE(plan.toObject().value(key).isString()) << key;
    EXPECT_TRUE(plansAt("a", "nowhere").isEmpty());
    EXPECT_TRUE(plansAt("a", theory).isEmpty()) << "no 科目二 exams there";
    // The plans follow the stand-in's today.
    server->setNow(QDateTime(QDate(2024, 7, 1), QTime(9, 0)));
    EXPECT_EQ(plansAt("a", field)[0]["examtime"].toString(), "2024-07-03 08:30");
    server->setNow(QDateTime(QDate(2024, 6, 16), QTime(9, 0)));

    // 科目一 passed weeks ago, 科目二 to book; no record of the later subjects yet.
    auto examsOf = [&](const QString& uid) { return datas("KRQM3085", {{"uid", uid}}); };
    const QJsonArray start = examsOf("a");
    ASSERT_EQ(start.size(), 2);
    EXPECT_EQ(start[0]["subject"].toString(), "1");
    EXPECT_EQ(start[0]["status"].toString(), "3");
    EXPECT_EQ(start[0]["score"].toString(), "96");
    EXPECT_LT(QDate::fromString(start[0]["examtime"].toString().left(10), "yyyy-MM-dd"), QDate(2024, 6, 16));
    EXPECT_EQ(start[1].toObject(), (QJsonObject{{"subject", "2"}, {"status", "0"}, {"examorderid", "a-2"}}));

    auto book = [&](const QString& room, const QString& planCode) {
        return ask("KRQM30100", {{"uid", "a"}, {"examroomid", room}, {"examplancode", planCode}});
    };
    struct Refusal {
        QString room, plan, message;
    };
    // Refused before anything is booked: an unknown plan, a place without 科目二 exams.
    for (const Refusal& r : {Refusal{field, "nothing", standin::DemoExams::kUnknownPlan},
                             Refusal{theory, theory + "-02", standin::DemoExams::kNotHeld}}) {
        const QJsonObject refused = book(r.room, r.plan);
        EXPECT_EQ(refused["code"].toString(), "0");
        EXPECT_EQ(refused["msg"].toString(), r.message);
    }
    EXPECT_EQ(examsOf("a"), start);

    const QJsonObject booked = book(field, plans[1]["examplancode"].toString());
    ASSERT_EQ(booked["code"].toString(), "1");
    EXPECT_EQ(booked["msg"].toString(), "预约成功");
    const QJsonArray after = examsOf("a");
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], start[0]);
    EXPECT_EQ(after[1]["status"].toString(), "1");
    EXPECT_EQ(after[1]["examroom"].toString(), "郫都科目二考场");
    EXPECT_EQ(after[1]["examtime"], plans[1]["examtime"]);
    EXPECT_FALSE(after[1].toObject().contains("score"));
    EXPECT_EQ(plansAt("a", field)[1]["alreadycount"].toString().toInt(), plans[1]["alreadycount"].toString().toInt() + 1);

    // Another place's plan at the time of that exam, then one at another time.
    const QString other = "KC028005";
    const QJsonArray otherPlans = plansAt("a", other);
    ASSERT_EQ(otherPlans[1]["examtime"], plans[1]["examtime"]);
    for (const Refusal& r : {Refusal{other, otherPlans[1]["examplancode"].toString(), standin::DemoExams::kClash},
                             Refusal{field, plans[1]["examplancode"].toString(), standin::DemoExams::kClash},
                             Refusal{other, otherPlans[2]["examplancode"].toString(), standin::DemoExams::kBookedAlready}}) {
        SCOPED_TRACE(r.plan.toStdString());
        const QJsonObject refused = book(r.room, r.plan);
        EXPECT_EQ(refused["code"].toString(), "0");
        EXPECT_EQ(refused["msg"].toString(), r.message);
    }
    EXPECT_EQ(examsOf("a"), after);
    EXPECT_EQ(plansAt("a", other)[1]["alreadycount"], otherPlans[1]["alreadycount"]);

    // Another learner starts afresh.
    EXPECT_EQ(examsOf("b").at(1)["status"].toString(), "0");
}

}  // namespace
}  // namespace standin_test
