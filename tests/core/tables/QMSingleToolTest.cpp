#include "core/QMSingleTool.h"
#include "core/Value.h"
#include "platform/data/Reachability.h"
#include "platform/navigation/Screen.h"
#include "platform/data/ReachabilityPrivate.h"
#include "platform/views/BannerCarousel.h"
#include "support/Harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <set>
#include <vector>

namespace {

class QMSingleToolTest : public ui::test::AppTest {
protected:
    void TearDown() override
    {
        ui::ReachabilityPrivate::setForced(std::nullopt);
        ui::test::AppTest::TearDown();
    }
    static void setScreen(float width, float height, float scale)
    {
        ui::Screen::main().setSize({width, height});
        ui::Screen::main().setScale(scale);
    }
    static QJsonObject answer(const char* json) { return QJsonDocument::fromJson(json).object(); }
};

TEST_F(QMSingleToolTest, SharedInstanceIsMadeOnceEvenWhenFirstAskedFromManyThreads)
{
    std::vector<QMSingleTool*> seen(8, nullptr);
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back(QThread::create([&seen, i] { seen[i] = QMSingleTool::sharedInstance(); }));
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        thread->wait();
    for (QMSingleTool* instance : seen)
        EXPECT_EQ(instance, QMSingleTool::sharedInstance());

    QMSingleTool::sharedInstance()->setAppid(QStringLiteral("app-1"));
    QMSingleTool::sharedInstance()->setChannel_id(QStringLiteral("ch-2"));
    QMSingleTool::sharedInstance()->setUser_id(QStringLiteral("user-3"));
    EXPECT_EQ(QMSingleTool::sharedInstance()->appid(), QStringLiteral("app-1"));
    EXPECT_EQ(QMSingleTool::sharedInstance()->channel_id(), QStringLiteral("ch-2"));
    EXPECT_EQ(QMSingleTool::sharedInstance()->user_id(), QStringLiteral("user-3"));
}

TEST_F(QMSingleToolTest, NetworkEnableFollowsReachability)
{
    ui::ReachabilityPrivate::setForced(false);
    EXPECT_FALSE(QMSingleTool::isNetworkEnable());
    ui::ReachabilityPrivate::setForced(true);
    EXPECT_TRUE(QMSingleTool::isNetworkEnable());
    // Whatever this machine's network is, asking the system answers without failing.
    ui::ReachabilityPrivate::setForced(std::nullopt);
    (void)QMSingleTool::isNetworkEnable();
}

TEST_F(QMSingleToolTest, ColorWithHexString)
{
    const QColor blue(0x50, 0xAC, 0xCE);
    const QColor clear(0, 0, 0, 0);
    const struct {
        const char* text;
        QColor expected;
    } cases[] = {
        {"50ACCE", blue},
        {"#50acce", blue},
        {" #50acce ", blue},
        {"\n\t#50ACCE \r\n", blue},
        {"0X50ACCE", blue},
        {"0x50acce", blue},
        {"0X#50ACCE", blue},
        {"0x#50acce", blue},
        {"#ECECEC", QColor(0xEC, 0xEC, 0xEC)},
        {"#000000", QColor(0, 0, 0)},
        {"#5GACCE", QColor(0, 0xAC, 0xCE)},   // a pair that is not hexadecimal counts as 0
        {"#50AC-E", QColor(0x50, 0xAC, 0)},
        {"#ZZZZZZ", QColor(0, 0, 0)},
        {"#FFF", clear},                       // fewer than six characters
        {"", clear},
        {"50ACC", clear},
        {"#50ACCE0", clear},                   // seven digits
        {"#0X50ACCE", clear},                  // "0X" is only dropped in front of "#"
        {"##50ACCE", clear},
        {"50 ACCE", clear},
        {"#50ACCEFF", clear},                  // no alpha pair
    };
    for (const auto& c : cases) {
        const QColor color = QMSingleTool::colorWithHexString(QString::fromUtf8(c.text));
        EXPECT_EQ(color, c.expected) << "\"" << c.text << "\" gave " << color.name(QColor::HexArgb).toStdString();
    }
}

TEST_F(QMSingleToolTest, CurrentResolutionByScreenPixelsHigh)
{
    const struct {
        float width, height, scale;
        unsigned expected;
    } cases[] = {
        {320, 480, 2, 2},   // 960
        {320, 480, 1, 1},   // 480
        {320, 568, 2, 2},   // 1136: the default screen
        {320, 320, 2, 1},   // exactly 640
        {320, 321, 2, 0},   // 642
        {320, 479, 2, 0},   // 958
        {320, 700, 1, 0},
        {375, 667, 1.5f, 2},// 1000.5
        {414, 736, 3, 2},
    };
    for (const auto& c : cases) {
        setScreen(c.width, c.height, c.scale);
        EXPECT_EQ(QMSingleTool::getCurrentResolution(), c.expected)
            << c.width << "x" << c.height << " @" << c.scale;
    }
}

const char* kTwoBanners = R"({"code": "1", "msg": "", "datas": [
    {"weburl": "http://s/news/1", "imageurl_640": "http://s/640/1.png", "imageurl_960": "http://s/960/1.png"},
    {"weburl": "http://s/news/2", "imageurl_640": "http://s/640/2.png", "imageurl_960": "http://s/960/2.png"}
]})";

TEST_F(QMSingleToolTest, BannerItemsTakeThePictureOfTheScreenClass)
{
    setScreen(320, 320, 2);  // class 1
    auto items = QMSingleTool::bannerItemsWithAnswer(answer(kTwoBanners));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0).imageUrl, QStringLiteral("http://s/640/1.png"));
    EXPECT_EQ(items->at(0).link, QStringLiteral("http://s/news/1"));
    EXPECT_EQ(items->at(0).tag, 19921022);
    EXPECT_TRUE(items->at(0).title.isNull());
    EXPECT_EQ(items->at(1).imageUrl, QStringLiteral("http://s/640/2.png"));
    EXPECT_EQ(items->at(1).link, QStringLiteral("http://s/news/2"));
    EXPECT_EQ(items->at(1).tag, 19921023);

    setScreen(320, 568, 2);  // class 2
    items = QMSingleTool::bannerItemsWithAnswer(answer(kTwoBanners));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0).imageUrl, QStringLiteral("http://s/960/1.png"));
    EXPECT_EQ(items->at(1).imageUrl, QStringLiteral("http://s/960/2.png"));
    EXPECT_EQ(items->at(1).link, QStringLiteral("http://s/news/2"));

    setScreen(320, 400, 2);  // class 0: an empty list, not nothing
    items = QMSingleTool::bannerItemsWithAnswer(answer(kTwoBanners));
    ASSERT_TRUE(items.has_value());
    EXPECT_TRUE(items->isEmpty());
}

TEST_F(QMSingleToolTest, BannerItemsStopAtWhatABannerShows)
{
    QJsonArray records;
    for (int i = 0; i < 25; ++i)
        records.append(QJsonObject{{"weburl", QString("http://s/news/%1").arg(i)},
                                   {"imageurl_960", QString("http://s/960/%1.png").arg(i)}});
    setScreen(320, 568, 2);
    const auto items = QMSingleTool::bannerItemsWithAnswer(QJsonObject{{"code", "1"}, {"datas", records}});
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), ui::BannerCarousel::kMaximumPages);
    EXPECT_EQ(items->last().link, QString("http://s/news/%1").arg(ui::BannerCarousel::kMaximumPages - 1));

    // Records without a picture count towards the ceiling of a list of records all the same.
    QJsonArray empty;
    for (int i = 0; i < Value::kMaxListRecords; ++i)
        empty.append(QJsonObject{});
    for (const QJsonValue& record : records)
        empty.append(record);
    EXPECT_TRUE(QMSingleTool::bannerItemsWithAnswer(QJsonObject{{"datas", empty}})->isEmpty());
}

TEST_F(QMSingleToolTest, BannerItemsOfAnAnswerWithoutRecordsAreNothing)
{
    for (const char* json : {R"({"code": "1", "msg": ""})", R"({"code": "1", "datas": []})",
                             R"({"code": "1", "datas": null})", R"({"code": "1", "datas": "x"})"}) {
        setScreen(320, 568, 2);
        EXPECT_FALSE(QMSingleTool::bannerItemsWithAnswer(answer(json)).has_value()) << json;
        setScreen(320, 400, 2);
        EXPECT_FALSE(QMSingleTool::bannerItemsWithAnswer(answer(json)).has_value()) << json;
    }
}

TEST_F(QMSingleToolTest, ARecordWithoutPictureOrLinkIsLeftOutAndTheOthersKeepTheirOwnLinks)
{
    const char* json = R"({"code": "1", "datas": [
        {"weburl": "http://s/news/1", "imageurl_960": "http://s/960/1.png"},
        {"weburl": "http://s/news/2", "imageurl_640": "http://s/640/2.png"},
        {"weburl": "http://s/news/3", "imageurl_640": "http://s/640/3.png", "imageurl_960": null},
        {"imageurl_640": "http://s/640/4.png", "imageurl_960": "http://s/960/4.png"},
        {"weburl": "", "imageurl_640": "http://s/640/5.png", "imageurl_960": "http://s/960/5.png"},
        "not a record",
        {"weburl": "http://s/news/6", "imageurl_640": "http://s/640/6.png", "imageurl_960": "http://s/960/6.png"}
    ]})";

    setScreen(320, 568, 2);  // class 2
    auto items = QMSingleTool::bannerItemsWithAnswer(answer(json));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0).imageUrl, QStringLiteral("http://s/960/1.png"));
    EXPECT_EQ(items->at(0).link, QStringLiteral("http://s/news/1"));
    EXPECT_EQ(items->at(1).imageUrl, QStringLiteral("http://s/960/6.png"));
    EXPECT_EQ(items->at(1).link, QStringLiteral("http://s/news/6"));
    EXPECT_EQ(items->at(1).tag, 19921023);  // tags count the items, not the records

    setScreen(320, 480, 1);  // class 1
    items = QMSingleTool::bannerItemsWithAnswer(answer(json));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 3);
    const char* expected[][2] = {{"http://s/640/2.png", "http://s/news/2"},
                                 {"http://s/640/3.png", "http://s/news/3"},
                                 {"http://s/640/6.png", "http://s/news/6"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items->at(i).imageUrl, QString::fromUtf8(expected[i][0])) << i;
        EXPECT_EQ(items->at(i).link, QString::fromUtf8(expected[i][1])) << i;
        EXPECT_EQ(items->at(i).tag, 19921022 + i);
    }
}

}  // namespace
