// How the request pattern and the request tool classify and report answers.
#include "ServiceFixture.h"

#include "core/KTSingletonClass.h"
#include "core/QMHttpTool.h"
#include "core/QMRootViewScrollImagesRequest.h"
#include "core/ServiceRequest.h"
#include "platform/data/HttpClient.h"
#include "platform/data/HttpClientPrivate.h"
#include "platform/views/TextLayout.h"
#include "platform/navigation/Window.h"

#include <QEvent>
#include <QPointer>

using namespace service_test;
using Kind = ui::ProgressHUD::Kind;

namespace {

const QString kTitle = QStringLiteral("温馨提示");
const QString kDirectFailure = QStringLiteral("获取信息失败，请检查网络");
const QString kToolFailure = QStringLiteral("网络连接超时，请检查网络连接");

enum class Outcome { Accepted, Refused, Failed };

struct AnswerCase {
    const char* name;
    standin::Reply reply;
    Outcome outcome;
    QString message;  // the refusal alert's message
};

standin::Reply transport(standin::Reply::Transport how)
{
    standin::Reply reply = standin::Reply::answer("1", "ok", QJsonArray{QJsonObject{{"k", "v"}}});
    reply.transport = how;
    return reply;
}

QList<AnswerCase> answerCases()
{
    return {
        {"accepted, empty datas", standin::Reply::answer("1", "", {}), Outcome::Accepted, {}},
        {"accepted as text/html", jsonReply(R"({"code":"1","datas":[]})", "text/html"), Outcome::Accepted, {}},
        {"accepted, type in capitals", jsonReply(R"({"code":"1"})", "Text/Plain;Charset=UTF-8"), Outcome::Accepted, {}},
        {"refused with code 0", standin::Reply::answer("0", "密码错误"), Outcome::Refused, "密码错误"},
        {"numeric code 1", jsonReply(R"({"code":1,"msg":"数字代码"})"), Outcome::Refused, "数字代码"},
        {"code missing", jsonReply(R"({"msg":"没有代码","datas":[]})"), Outcome::Refused, "没有代码"},
        {"code \" 1\"", jsonReply(R"({"code":" 1","msg":"x"})"), Outcome::Refused, "x"},
        {"msg missing", jsonReply(R"({"code":"0"})"), Outcome::Refused, ""},
        {"msg a number", jsonReply(R"({"code":"0","msg":42})"), Outcome::Refused, ""},
        {"msg null", jsonReply(R"({"code":"0","msg":null})"), Outcome::Refused, ""},
        {"answer is a list", jsonReply(R"([{"code":"1"}])"), Outcome::Refused, ""},
        {"served as application/json", jsonReply(R"({"code":"1","datas":[]})", "application/json"), Outcome::Failed, {}},
        {"no content type", jsonReply(R"({"code":"1","datas":[]})", ""), Outcome::Failed, {}},
        {"status 500", jsonReply(R"({"code":"1","datas":[]})", "text/plain", 500), Outcome::Failed, {}},
        {"status 404", jsonReply(R"({"code":"1"})", "text/plain", 404), Outcome::Failed, {}},
        {"body not JSON", jsonReply("<html><body>维护中</body></html>", "text/html"), Outcome::Failed, {}},
        {"empty body", jsonReply(""), Outcome::Failed, {}},
        {"bare JSON text", jsonReply(R"("1")"), Outcome::Failed, {}},
        {"truncated body", transport(standin::Reply::Transport::Truncated), Outcome::Failed, {}},
        {"connection closed", transport(standin::Reply::Transport::Close), Outcome::Failed, {}},
        {"answer over the size limit",
         jsonReply(R"({"code":"1","msg":")" + QByteArray(ui::HttpClient::defaultMaximumBodySize(), 'x') + R"("})"),
         Outcome::Failed, {}},
        {"redirected", [] {
             standin::Reply reply = jsonReply(R"({"code":"1","datas":[]})", "text/plain", 302);
             reply.location = "http://127.0.0.1:1/elsewhere";
             return reply;
         }(), Outcome::Failed, {}},
    };
}

}  // namespace

TEST_F(ServiceTest, DirectRoadClassifiesAnswers)
{
    for (const AnswerCase& c : answerCases()) {
        SCOPED_TRACE(c.name);
        ui::ProgressHUD::dismiss();
        ui::ProgressHUD::clearHistory();
        answer("KRQM9100", c.reply);

        FakeScreen screen;
        int handled = 0;
        QJsonObject received;
        ServiceRequest::send("KRQM9100", QJsonObject{{"uid", "u1"}}, 19951022, &screen, &screen,
                             [&](const QJsonObject& answer) {
                                 ++handled;
                                 received = answer;
                             });
        // The overlay is up before the answer can arrive.
        EXPECT_TRUE(hudShows(Kind::Status, "正在获取"));

        ASSERT_TRUE(ui::test::waitUntil([&] {
            return handled > 0 || ui::test::topAlert() || ui::ProgressHUD::currentKind() == Kind::Error;
        }));
        ui::test::processEvents();

        switch (c.outcome) {
        case Outcome::Accepted:
            EXPECT_EQ(handled, 1);
            EXPECT_EQ(received.value("code").toString(), "1");
            EXPECT_FALSE(ui::ProgressHUD::isVisible());
            EXPECT_EQ(ui::test::topAlert(), nullptr);
            break;
        case Outcome::Refused: {
            EXPECT_EQ(handled, 0);
            EXPECT_FALSE(ui::ProgressHUD::isVisible());
            ui::AlertView* alert = ui::test::topAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), kTitle);
            EXPECT_EQ(alert->message(), c.message);
            EXPECT_EQ(alert->buttonTitles(), QStringList{"确定"});
            EXPECT_EQ(alert->cancelButtonIndex(), 0);
            EXPECT_EQ(alert->tag(), 19951022);
            EXPECT_EQ(alert->delegate(), &screen);
            ui::test::pressAlertButton("确定");
            EXPECT_EQ(screen.clicked, QList<int>{0});
            break;
        }
        case Outcome::Failed:
            EXPECT_EQ(handled, 0);
            EXPECT_EQ(ui::test::topAlert(), nullptr);
            EXPECT_TRUE(hudShows(Kind::Error, kDirectFailure));
            break;
        }
        EXPECT_EQ(standin->requestsFor("KRQM9100").isEmpty(), false);
        standin->clearRequests();
    }
}

TEST_F(ServiceTest, ToolRoadHandsOverEveryAcceptedAnswerAndReportsFailuresItself)
{
    for (const AnswerCase& c : answerCases()) {
        SCOPED_TRACE(c.name);
        ui::ProgressHUD::dismiss();
        ui::ProgressHUD::clearHistory();
        answer("KRQM9101", c.reply);

        int succeeded = 0;
        int failed = 0;
        QMHttpTool::postWithURL("KRQM9101", KTSingletonClass::paragramerForJson(nullptr), {},
                                [&](const QJsonObject&) { ++succeeded; },
                                [&](const QJsonObject&) { ++failed; });
        ASSERT_TRUE(ui::test::waitUntil(
            [&] { return succeeded > 0 || ui::ProgressHUD::currentKind() == Kind::Error; }));
        // Any stray closure has run once nothing is on its way.
        ASSERT_TRUE(ui::test::waitForIdle());

        EXPECT_EQ(failed, 0);
        EXPECT_EQ(ui::test::topAlert(), nullptr);
        EXPECT_FALSE(historyHas(Kind::Status)) << "the tool shows no progress overlay";
        if (c.outcome == Outcome::Failed) {
            EXPECT_EQ(succeeded, 0);
            EXPECT_TRUE(hudShows(Kind::Error, kToolFailure));
        } else {
            EXPECT_EQ(succeeded, 1);
            EXPECT_FALSE(ui::ProgressHUD::isVisible());
        }
    }
}

TEST_F(ServiceTest, NoConnectionIsATransportFailureOnBothRoads)
{
    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
    bool handled = false;
    ServiceRequest::send("KRQM1025", QJsonObject{}, ServiceRequest::kAlertTag, nullptr, nullptr,
                         [&](const QJsonObject&) { handled = true; });
    ASSERT_TRUE(ui::test::waitUntil([] { return ui::ProgressHUD::currentKind() == Kind::Error; }));
    EXPECT_TRUE(hudShows(Kind::Error, kDirectFailure));

    ui::ProgressHUD::dismiss();
    bool toolCalled = false;
    QMHttpTool::postWithURL("KRQM1070", {}, {}, [&](const QJsonObject&) { toolCalled = true; },
                            [&](const QJsonObject&) { toolCalled = true; });
    ASSERT_TRUE(ui::test::waitUntil([] { return ui::ProgressHUD::currentKind() == Kind::Error; }));
    EXPECT_TRUE(hudShows(Kind::Error, kToolFailure));
    EXPECT_FALSE(handled);
    EXPECT_FALSE(toolCalled);
}

TEST_F(ServiceTest, AnAnswerThatNeverComesTimesOutAsATransportFailure)
{
    answer("KRQM9102", standin::Reply::answer("1", ""));
    standin->hold("KRQM9102");
    bool handled = false;
    ServiceRequest::send("KRQM9102", QJsonObject{}, ServiceRequest::kAlertTag, nullptr, nullptr,
                         [&](const QJsonObject&) { handled = true; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return !standin->requestsFor("KRQM9102").isEmpty(); }));
    ui::test::advance(30 * 1000);
    EXPECT_TRUE(hudShows(Kind::Status, "正在获取")) << "still waiting well within the time-out";

    ui::test::advance(30 * 1000);
    ASSERT_TRUE(ui::test::waitUntil([] { return ui::ProgressHUD::currentKind() == Kind::Error; }));
    EXPECT_TRUE(hudShows(Kind::Error, kDirectFailure));
    standin->release("KRQM9102");
    ui::test::processEvents();
    EXPECT_FALSE(handled);
}

// The alert must never come up behind the overlay's mask.
TEST_F(ServiceTest, OverlayIsDismissedBeforeTheRefusalAlertShows)
{
    struct Watch : QObject {
        bool sawAlert = false;
        bool overlayUpWhenAlertCame = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::ChildAdded) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (qobject_cast<ui::AlertView*>(child)) {
                    sawAlert = true;
                    overlayUpWhenAlertCame = ui::ProgressHUD::isVisible();
                }
            }
            return false;
        }
    } watch;
    window()->installEventFilter(&watch);

    answer("KRQM9103", standin::Reply::answer("0", "账号不存在"));
    ServiceRequest::send("KRQM9103", QJsonObject{}, ServiceRequest::kAlertTag, nullptr, nullptr, {});
    ASSERT_TRUE(ui::test::waitUntil([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_TRUE(watch.sawAlert);
    EXPECT_FALSE(watch.overlayUpWhenAlertCame);
    window()->removeEventFilter(&watch);
}

TEST_F(ServiceTest, AReleasedScreenIsNotCalledButTheUserStillHears)
{
    struct Case {
        const char* name;
        standin::Reply reply;
        Outcome outcome;
    };
    standin::Reply wrongType = standin::Reply::answer("1", "");
    wrongType.contentType = "application/json";
    const QList<Case> cases{
        {"accepted", standin::Reply::answer("1", "", QJsonArray{QJsonObject{{"uid", "u"}}}), Outcome::Accepted},
        {"refused", standin::Reply::answer("0", "请稍后再试"), Outcome::Refused},
        {"failed", wrongType, Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ProgressHUD::dismiss();
        answer("KRQM9104", c.reply);
        auto* screen = new FakeScreen();
        bool handled = false;
        bool refusalHook = false;
        bool failureHook = false;
        ServiceRequest::Options options;
        options.onRefusal = [&](const QJsonObject&) { refusalHook = true; };
        options.onFailure = [&] { failureHook = true; };
        ServiceRequest::send("KRQM9104", QJsonObject{}, ServiceRequest::kAlertTag, screen, screen,
                             [&](const QJsonObject&) { handled = true; }, options);
        delete screen;
        ASSERT_TRUE(ui::test::waitUntil([&] { return !ui::ProgressHUD::isVisible() || ui::ProgressHUD::currentKind() == Kind::Error; }));
        ui::test::processEvents();

        EXPECT_FALSE(handled);
        EXPECT_FALSE(refusalHook);
        EXPECT_FALSE(failureHook);
        switch (c.outcome) {
        case Outcome::Refused: {
            ui::AlertView* alert = ui::test::topAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->message(), "请稍后再试");
            EXPECT_EQ(alert->delegate(), nullptr);
            ui::test::pressAlertButton("确定");
            break;
        }
        case Outcome::Failed:
            EXPECT_TRUE(hudShows(Kind::Error, kDirectFailure));
            break;
        case Outcome::Accepted:
            EXPECT_FALSE(ui::ProgressHUD::isVisible());
            break;
        }
    }
}

// A long answer is read aside; a screen that goes meanwhile is not called when it is in.
TEST_F(ServiceTest, AScreenGoneWhileItsLongAnswerIsReadIsNotCalled)
{
    QJsonArray records;
    for (int i = 0; i < 20000; ++i)
        records.append(QJsonObject{{"uid", QString("u%1").arg(i)}, {"name", "李明"}, {"schoolname", "成都蜀风驾校"}});
    answer("KRQM9104", standin::Reply::answer("1", "", records));
    auto* screen = new FakeScreen();
    bool handled = false;
    ServiceRequest::send("KRQM9104", QJsonObject{}, ServiceRequest::kAlertTag, screen, screen,
                         [&](const QJsonObject&) { handled = true; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return ui::HttpClientPrivate::answersWaiting() > 0 || handled; }));
    ASSERT_FALSE(handled) << "the answer was read on the main thread";
    delete screen;
    ASSERT_TRUE(ui::test::waitForIdle());
    EXPECT_FALSE(handled);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
}

TEST_F(ServiceTest, OnlineCheckVariantIgnoresTheCodeAndStaysSilent)
{
    ui::ProgressHUD::showWithStatus("别的请求");
    answer("KRQM106", standin::Reply::answer("0", "refused", QJsonArray{QJsonObject{{"online", "1"}}}));
    QJsonObject got;
    bool handled = false;
    ServiceRequest::send("KRQM106", QJsonObject{{"softname", "Qomar学车ios"}}, ServiceRequest::kAlertTag, nullptr,
                         nullptr,
                         [&](const QJsonObject& answer) {
                             handled = true;
                             got = answer;
                         },
                         ServiceRequest::silent());
    ASSERT_TRUE(ui::test::waitUntil([&] { return handled; }));
    EXPECT_EQ(ServiceRequest::firstRecord(got).value("online").toString(), "1");
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    EXPECT_TRUE(hudShows(Kind::Status, "别的请求")) << "an overlay that is up stays as it is";

    ui::ProgressHUD::dismiss();
    ui::ProgressHUD::clearHistory();
    standin::Reply broken = standin::Reply::answer("1", "");
    broken.status = 500;
    answer("KRQM106", broken);
    handled = false;
    ServiceRequest::send("KRQM106", QJsonObject{}, ServiceRequest::kAlertTag, nullptr, nullptr,
                         [&](const QJsonObject&) { handled = true; }, ServiceRequest::silent());
    ASSERT_TRUE(waitForAnswer("KRQM106", 2));
    EXPECT_FALSE(handled);
    EXPECT_TRUE(ui::ProgressHUD::history().isEmpty());
}

TEST_F(ServiceTest, QuietVariantOnlyDismissesAndTellsTheScreen)
{
    FakeScreen screen;
    int refusals = 0;
    int failures = 0;
    ServiceRequest::Options options = ServiceRequest::quiet();
    options.onRefusal = [&](const QJsonObject& answer) {
        ++refusals;
        EXPECT_EQ(ServiceRequest::message(answer), "没有数据");
    };
    options.onFailure = [&] { ++failures; };

    answer("KRQM3030", standin::Reply::answer("0", "没有数据"));
    ServiceRequest::send("KRQM3030", QJsonObject{}, ServiceRequest::kAlertTag, &screen, &screen, {}, options);
    EXPECT_TRUE(hudShows(Kind::Status, "正在获取"));
    ASSERT_TRUE(ui::test::waitUntil([&] { return refusals == 1; }));
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(ui::test::topAlert(), nullptr);

    answer("KRQM3030", jsonReply("not json"));
    ServiceRequest::send("KRQM3030", QJsonObject{}, ServiceRequest::kAlertTag, &screen, &screen, {}, options);
    ASSERT_TRUE(ui::test::waitUntil([&] { return failures == 1; }));
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_FALSE(historyHas(Kind::Error));
}

// Whatever shape the service's answer takes, reading it must not crash or invent records.
TEST(ServiceAnswer, ReadingOddAnswersIsSafe)
{
    struct Case {
        const char* answer;
        int records;
        QJsonObject first;
        QString message;
    };
    const QJsonObject record{{"uid", "u1"}};
    const QList<Case> cases{
        {R"({"datas":[{"uid":"u1"},{"uid":"u2"}],"msg":"好"})", 2, record, "好"},
        {R"({"datas":[]})", 0, {}, ""},
        {R"({"datas":"not a list","msg":7})", 0, {}, ""},
        {R"({"datas":{"uid":"u1"}})", 0, {}, ""},
        {R"({"datas":null,"msg":null})", 0, {}, ""},
        {R"({"datas":[1,"a",null]})", 3, {}, ""},
        {R"({"datas":[[{"uid":"u1"}]]})", 1, {}, ""},
        {R"({})", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const QJsonObject answer = QJsonDocument::fromJson(c.answer).object();
        EXPECT_EQ(ServiceRequest::records(answer).size(), c.records);
        EXPECT_EQ(ServiceRequest::firstRecord(answer), c.first);
        EXPECT_EQ(ServiceRequest::message(answer), c.message);
    }
}

TEST_F(ServiceTest, OddAcceptedAnswersReachTheScreenIntact)
{
    const QList<QByteArray> bodies{
        R"({"code":"1","datas":"not a list"})",
        R"({"code":"1","datas":[1,"a",null]})",
        R"({"code":"1","datas":{"uid":"u"},"msg":12})",
        R"({"code":"1"})",
    };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.constData());
        answer("KRQM9105", jsonReply(body));
        bool handled = false;
        QJsonObject first{{"sentinel", true}};
        ServiceRequest::send("KRQM9105", QJsonObject{}, ServiceRequest::kAlertTag, nullptr, nullptr,
                             [&](const QJsonObject& answer) {
                                 handled = true;
                                 first = ServiceRequest::firstRecord(answer);
                             });
        ASSERT_TRUE(ui::test::waitUntil([&] { return handled; }));
        EXPECT_TRUE(first.isEmpty());
    }
}

// A refusal whose message is one line of a megabyte: the alert and the overlay show as much as
// a screen holds, cut before it is laid out.
TEST_F(ServiceTest, AHugeRefusalMessageIsCutBeforeItIsShown)
{
    const QString huge(1024 * 1024, QLatin1Char('m'));
    const QString shown = huge.left(ui::TextLayout::kMaximumShownLength) + QChar(0x2026);
    answer("KRQM9100", standin::Reply::answer("0", huge));
    FakeScreen screen;
    ServiceRequest::send("KRQM9100", QJsonObject{}, 19951022, &screen, &screen, [](const QJsonObject&) {});
    ASSERT_TRUE(ui::test::waitUntil([] { return ui::test::topAlert() != nullptr; }));
    EXPECT_EQ(ui::test::topAlert()->message(), shown);
    ui::test::pressAlertButton("确定");

    // The request tool shows a refusal's message as the overlay's error.
    answer("KRQM1070", standin::Reply::answer("0", huge));
    QMRootViewScrollImagesRequest::getTopScrollViewImagesRequestSuccess([](const QJsonObject&) {});
    ASSERT_TRUE(ui::test::waitUntil([] { return ui::ProgressHUD::currentKind() == Kind::Error; }));
    EXPECT_EQ(ui::ProgressHUD::currentText(), shown);
}
