// The stand-in's demo bookings of the learner: the pages of both lists, the ratings kept per
// learner and the orders of another learner.
#include "StandinFixture.h"

namespace standin_test {
namespace {

using DemoHistoryTest = WorldTest;

TEST_F(DemoHistoryTest, BothListsComeInPagesOfTen)
{
    auto page = [&](bool past, const QString& number) {
        const QJsonObject answer =
            ask(past ? "KRQM3055" : "KRQM3045", {{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}, {"page", number}});
        EXPECT_EQ(answer["code"].toString(), "1");
        return answer["datas"].toArray();
    };
    const std::vector<std::pair<QString, std::pair<int, int>>> sizes = {
        {"1", {10, 10}}, {"2", {10, 10}}, {"3", {3, 7}}, {"4", {0, 0}}, {"0", {0, 0}}, {"x", {0, 0}}};
    for (const auto& [number, expected] : sizes) {
        SCOPED_TRACE(number.toStdString());
        EXPECT_EQ(page(false, number).size(), expected.first);
        EXPECT_EQ(page(true, number).size(), expected.second);
    }

    // The past bookings hold every kind of row.
    const QJsonArray past = allPages([&](const QString& n) { return page(true, n); });
    ASSERT_EQ(past.size(), 27);
    int withReply = 0, withoutReply = 0, unrated = 0, longComment = 0;
    for (const QJsonValue& b : past) {
        EXPECT_TRUE(b["orderid"].toString().startsWith("xueyuan01-"));
        // At his school, but for one lesson at another he chose for a while.
        EXPECT_EQ(b["schoolcode"].toString(), b["coachname"].toString() == "孙志强" ? "JX028002" : "JX028010");
        EXPECT_LT(QDate::fromString(b["date"].toString(), "yyyy-MM-dd"), kToday);
        if (b["commentStatus"].toString() != "1") {
            ++unrated;
            continue;
        }
        EXPECT_FALSE(b["comment"].toString().isEmpty());
        (b["reply"].toString().isEmpty() ? withoutReply : withReply) += 1;
        longComment += b["comment"].toString().size() > 60 ? 1 : 0;
    }
    EXPECT_GE(withReply, 3);
    EXPECT_GE(withoutReply, 3);
    EXPECT_GE(unrated, 3);
    EXPECT_GE(longComment, 2);
    const QJsonArray waiting = allPages([&](const QString& n) { return page(false, n); });
    ASSERT_EQ(waiting.size(), 23);
    for (const QJsonValue& b : waiting)
        EXPECT_GT(QDate::fromString(b["date"].toString(), "yyyy-MM-dd"), kToday);

    // No learner, no bookings.
    EXPECT_EQ(ask("KRQM3045", {{"page", "1"}})["code"].toString(), "0");
}

TEST_F(DemoHistoryTest, ARatingIsKeptForItsLearnerAndGivenOnce)
{
    const QJsonArray past = allPages([&](const QString& n) { return datas("KRQM3055", {{"uid", "xueyuan01"}, {"page", n}}); });
    QString unrated, rated;
    for (const QJsonValue& b : past)
        (b["commentStatus"].toString() == "1" ? rated : unrated) = b["orderid"].toString();
    auto look = [&](const QString& uid, const QString& orderid) {
        return ask("KRQM3065", {{"uid", uid}, {"schoolcode", "JX028010"}, {"orderid", orderid}});
    };
    auto rate = [&](const QString& uid, const QString& orderid, const QString& skill = "4") {
        return ask("KRQM3060", {{"uid", uid}, {"schoolcode", "JX028010"}, {"orderid", orderid},
                                {"skill", skill}, {"attitude", "5"}, {"health", "3"}, {"content", "很好 "}});
    };

    const QJsonObject earlier = look("xueyuan01", rated);
    EXPECT_EQ(earlier["code"].toString(), "1");
    ASSERT_EQ(earlier["datas"].toArray().size(), 1);
    EXPECT_FALSE(earlier["datas"][0]["comment"].toString().isEmpty());
    EXPECT_GE(earlier["datas"][0]["skill"].toString().toInt(), 1);
    EXPECT_EQ(look("xueyuan01", unrated)["datas"].toArray().size(), 0);
    EXPECT_EQ(rate("xueyuan01", rated)["msg"].toString(), "该订单已评价");

    // Another learner's order, an unknown one and bad marks are refused.
    EXPECT_EQ(look("xueyuan02", unrated)["msg"].toString(), "订单不存在");
    EXPECT_EQ(rate("xueyuan02", unrated)["msg"].toString(), "订单不存在");
    EXPECT_EQ(rate("xueyuan01", "xueyuan01-H99")["msg"].toString(), "订单不存在");
    EXPECT_EQ(rate("xueyuan01", unrated, "6")["code"].toString(), "0");
    EXPECT_EQ(rate("", unrated)["code"].toString(), "0");

    EXPECT_EQ(rate("xueyuan01", unrated)["code"].toString(), "1");
    EXPECT_EQ(rate("xueyuan01", unrated)["msg"].toString(), "该订单已评价");
    const QJsonObject kept = look("xueyuan01", unrated);
    EXPECT_EQ(kept["datas"][0].toObject(),
              (QJsonObject{{"skill", "4"}, {"attitude", "5"}, {"health", "3"}, {"comment", "很好 "}}));
    for (const QJsonValue& b : allPages([&](const QString& n) { return datas("KRQM3055", {{"uid", "xueyuan01"}, {"page", n}}); }))
        if (b["orderid"].toString() == unrated) {
            EXPECT_EQ(b["commentStatus"].toString(), "1");
            EXPECT_EQ(b["comment"].toString(), "很好 ");
        }
    // The other learner has no such booking.
    const QString theirs = QString(unrated).replace("xueyuan01", "xueyuan02");
    EXPECT_EQ(look("xueyuan02", theirs)["msg"].toString(), "订单不存在");
}

}  // namespace
}  // namespace standin_test
