// The stand-in's demo coach: his lessons to come and done, his training history.
#include "StandinFixture.h"

namespace standin_test {
namespace {

using DemoCoachTest = WorldTest;

TEST_F(DemoCoachTest, AnswersForTheDemoCoach)
{
    const QDate today(2016, 3, 20);
    server->setNow(QDateTime(today, QTime(8, 0)));
    const QJsonObject me{{"uid", "jiaolian01"}, {"schoolcode", "JX028010"}};
    auto with = [&](QJsonObject params) {
        for (auto it = me.begin(); it != me.end(); ++it)
            params.insert(it.key(), it.value());
        return params;
    };

    // Pages of 10 from page 1; the waiting lessons lie ahead, the done ones behind.
    struct Page {
        bool waiting;
        QString page;
        int count;
    };
    for (const Page& p : {Page{true, "1", 10}, Page{true, "3", 5}, Page{true, "4", 0}, Page{true, "0", 0},
                          Page{false, "3", 10}, Page{false, "4", 0}}) {
        SCOPED_TRACE(p.page.toStdString() + (p.waiting ? " waiting" : " done"));
        const QJsonArray datas = this->datas(p.waiting ? "KRQM405" : "KRQM4010", with({{"page", p.page}}));
        EXPECT_EQ(datas.size(), p.count);
        for (const QJsonValue& v : datas) {
            const QDate day = QDate::fromString(v["date"].toString(), "yyyy-MM-dd");
            EXPECT_TRUE(p.waiting ? day > today : day < today) << day.toString().toStdString();
            EXPECT_FALSE(v["studentname"].toString().isEmpty());
            EXPECT_FALSE(v["studentmobile"].toString().isEmpty());
            EXPECT_TRUE(v["subject"] == "2" || v["subject"] == "3");
        }
    }
    // Another user has no bookings.
    EXPECT_TRUE(datas("KRQM405", {{"uid", "xueyuan01"}, {"page", "1"}}).isEmpty());

    // The history sums per learner and in total; an empty period or a start after the end
    // gives an empty "datas".
    const QJsonObject all = ask("KRQM4015", with({{"starttime", "2016-01-01"}, {"endtime", "2016-03-19"}}));
    const QJsonObject sum = all.value("datas").toArray().first().toObject();
    EXPECT_EQ(sum.value("trainfrequencys").toString(), "30");
    int count = 0, minutes = 0;
    for (const QJsonValue& d : sum.value("details").toArray()) {
        count += d["trainfrequency"].toString().toInt();
        minutes += d["traintime"].toString().toInt();
    }
    EXPECT_EQ(count, 30);
    EXPECT_EQ(QString::number(minutes), sum.value("traintimesum").toString());
    for (const auto& [start, end] : {std::pair{"2016-03-20", "2016-04-30"}, std::pair{"2016-03-19", "2016-03-01"},
                                     std::pair{"bad", "2016-03-19"}}) {
        const QJsonObject none = ask("KRQM4015", with({{"starttime", start}, {"endtime", end}}));
        EXPECT_EQ(none.value("code").toString(), "1");
        EXPECT_TRUE(none.value("datas").toArray().isEmpty()) << start;
    }

    // One learner's trainings; a learner who is not the coach's is refused.
    const QJsonArray mine =
        datas("KRQM4020", with({{"starttime", "2016-01-01"}, {"endtime", "2016-03-19"}, {"studentuid", "xueyuan01"}}));
    EXPECT_FALSE(mine.isEmpty());
    for (const QJsonValue& t : mine)
        EXPECT_TRUE(t["traintime"].toString().startsWith("2016-0"));
    for (const char* stranger : {"xueyuan99", ""}) {
        const QJsonObject refused =
            ask("KRQM4020", with({{"starttime", "2016-01-01"}, {"endtime", "2016-03-19"}, {"studentuid", stranger}}));
        EXPECT_EQ(refused.value("code").toString(), "0");
        EXPECT_EQ(refused.value("msg").toString(), "无权查看该学员的培训记录");
    }
}

TEST_F(DemoCoachTest, LessonsInTimeOrderAcrossPages)
{
    // Soonest first for the lessons to come, latest first for the done ones, by day and by
    // start within a day.
    for (const auto& [code, latestFirst] : {std::pair{"KRQM405", false}, std::pair{"KRQM4010", true}}) {
        SCOPED_TRACE(code);
        const QJsonArray lessons = allPages([&](const QString& page) {
            return datas(code, {{"uid", "jiaolian01"}, {"schoolcode", "JX028010"}, {"page", page}});
        });
        ASSERT_GE(lessons.size(), 25);
        for (qsizetype k = 1; k < lessons.size(); ++k) {
            const QString before = lessons[k - 1]["date"].toString() + " " + lessons[k - 1]["starttime"].toString();
            const QString after = lessons[k]["date"].toString() + " " + lessons[k]["starttime"].toString();
            EXPECT_TRUE(latestFirst ? before >= after : before <= after) << before.toStdString() << " then " << after.toStdString();
        }
    }
}

}  // namespace
}  // namespace standin_test
