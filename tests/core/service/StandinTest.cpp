// The service stand-in as the application's requests meet it: fixtures, its side routes, held
// answers and the waits for a request.
#include "ServiceFixture.h"

#include "core/KTSingletonClass.h"
#include "core/ServiceRequest.h"
#include "platform/data/HttpClient.h"
#include "platform/data/Json.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace service_test;

TEST_F(ServiceTest, StandinAnswersFromItsFixtures)
{
    QJsonObject signIn;
    ServiceRequest::send("KRQM1025", QJsonObject{{"uid", "xueyuan01"}, {"password", "123456"}},
                         ServiceRequest::kAlertTag, nullptr, nullptr,
                         [&](const QJsonObject& answer) { signIn = answer; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return !signIn.isEmpty(); }));
    const QJsonObject user = ServiceRequest::firstRecord(signIn);
    EXPECT_FALSE(user.value("uid").toString().isEmpty());
    EXPECT_EQ(ui::Json::objectAt(user.value("userapps"), 0).value("appcode").toString(), "app01_nm");

    QJsonObject banners;
    ServiceRequest::send("KRQM1070", QJsonObject{{"plat", "2"}}, ServiceRequest::kAlertTag, nullptr, nullptr,
                         [&](const QJsonObject& answer) { banners = answer; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return !banners.isEmpty(); }));
    const QString image = ServiceRequest::firstRecord(banners).value("imageurl_640").toString();
    ASSERT_TRUE(image.startsWith(standin->rootUrl() + "/images/")) << image.toStdString();

    // The banner picture is served by the stand-in too.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(image)));
    ASSERT_TRUE(ui::test::waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), "image/png");
    EXPECT_FALSE(QImage::fromData(reply->readAll(), "PNG").isNull());
    reply->deleteLater();

    // A code without fixture or handler is refused, not dropped.
    QJsonObject unknown;
    ServiceRequest::send("KRQM99999", std::nullopt, ServiceRequest::kAlertTag, nullptr, nullptr, {},
                         [&] {
                             ServiceRequest::Options o;
                             o.refusalAlert = false;
                             o.onRefusal = [&](const QJsonObject& answer) { unknown = answer; };
                             return o;
                         }());
    ASSERT_TRUE(ui::test::waitUntil([&] { return !unknown.isEmpty(); }));
    EXPECT_EQ(unknown.value("code").toString(), "0");
}

TEST_F(ServiceTest, StandinAnswersTheStoreLookup)
{
    auto client = ServiceRequest::newClient();
    QJsonObject got;
    bool done = false;
    client->POST(standin->rootUrl() + "/lookup?id=951234567", QJsonObject{{"version", "120"}},
                 [&](const QJsonValue& answer) {
                     got = answer.toObject();
                     done = true;
                 },
                 [&](const ui::HttpFailure&) { done = true; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return done; }));
    EXPECT_EQ(got.value("resultCount").toInt(), 1);
    EXPECT_EQ(ui::Json::objectAt(got.value("results"), 0).value("version").toString(), "1.2.0");
    const standin::Request request = standin->requests().value(0);
    EXPECT_EQ(request.query, "id=951234567");
    EXPECT_EQ(request.formValue("version"), "120");
}

TEST_F(ServiceTest, AHeldAnswerArrivesOnlyWhenReleased)
{
    int arrived = 0;
    standin->setHandler("KRQM9200", [&arrived](const standin::Request&) {
        return standin::Reply::answer("1", QString::number(++arrived));
    });
    QStringList heard;
    const auto send = [&heard] {
        ServiceRequest::send("KRQM9200", QJsonObject{}, ServiceRequest::kAlertTag, nullptr, nullptr,
                             [&heard](const QJsonObject& answer) { heard << answer.value("msg").toString(); },
                             ServiceRequest::silent());
    };
    standin->hold("KRQM9200");
    send();
    ASSERT_TRUE(waitForRequest("KRQM9200"));
    EXPECT_EQ(standin->heldCount("KRQM9200"), 1);
    EXPECT_TRUE(ui::test::requestsInFlight());

    // Only the next request was held: the second one is answered at once.
    send();
    ASSERT_TRUE(ui::test::waitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard, QStringList{"2"});

    standin->release("KRQM9200");
    ASSERT_TRUE(ui::test::waitForIdle());
    EXPECT_EQ(heard, (QStringList{"2", "1"}));
    EXPECT_EQ(standin->heldCount("KRQM9200"), 0);
}

TEST_F(ServiceTest, WaitingForARequestMatchesItsParametersAndTellsWhatCameInstead)
{
    answer("KRQM9201", standin::Reply::answer("1", ""));
    ServiceRequest::send("KRQM9201", QJsonObject{{"page", "2"}, {"uid", "u"}}, ServiceRequest::kAlertTag, nullptr,
                         nullptr, {}, ServiceRequest::silent());
    EXPECT_TRUE(waitForRequest("KRQM9201", QJsonObject{{"page", "2"}}));
    ASSERT_TRUE(waitForAnswer("KRQM9201"));

    const ::testing::AssertionResult otherPage = waitForRequest("KRQM9201", QJsonObject{{"page", "3"}}, 0);
    EXPECT_FALSE(otherPage);
    EXPECT_NE(std::string(otherPage.message()).find(R"(KRQM9201 {"page":"2","uid":"u"})"), std::string::npos)
        << otherPage.message();
    EXPECT_FALSE(waitForRequest("KRQM9201", 2, 0));
    EXPECT_FALSE(waitForRequest("KRQM9202", QJsonObject{}, 0));
}
