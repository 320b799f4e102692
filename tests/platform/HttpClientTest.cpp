// The HTTP client against a loopback stand-in: what goes on the wire, what is accepted.
#include "platform/data/HttpClient.h"
#include "platform/data/HttpClientPrivate.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <optional>

using ui::HttpClient;
using ui::HttpFailure;

TEST(HttpClientForm, PercentEncodesEverythingButUnreservedCharacters)
{
    struct Case {
        QJsonValue value;
        QByteArray encoded;
    };
    const QList<Case> cases{
        {"abc-._~XYZ019", "abc-._~XYZ019"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"x&y=z", "x%26y%3Dz"},
        {"100%", "100%25"},
        {"\"q\" \\", "%22q%22%20%5C"},
        {QStringLiteral("李"), "%E6%9D%8E"},
        {"{\"k\":[1]}", "%7B%22k%22%3A%5B1%5D%7D"},
        {20, "20"},
        {2.5, "2.5"},
        {true, "1"},
        {QJsonValue::Null, ""},
        {QJsonArray{1, "a"}, "%5B1%2C%22a%22%5D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::formEncode(QJsonObject{{"f", c.value}}), "f=" + c.encoded) << c.encoded.constData();

    EXPECT_EQ(HttpClient::formEncode(QJsonObject{{"b", "2"}, {QStringLiteral("名 字"), "1"}}),
              "b=2&%E5%90%8D%20%E5%AD%97=1");
    EXPECT_EQ(HttpClient::formEncode({}), "");
}

TEST(HttpClientForm, EncodingAndFormDecodingAreInverse)
{
    const QString nasty = QStringLiteral("+ & = %25 \" \\ 李明 ? # \n 🚗");
    const QByteArray body = HttpClient::formEncode(QJsonObject{{"content", nasty}, {"a", "+"}});
    const auto fields = standin::ServiceStandin::decodeForm(body);
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0], (QPair<QString, QString>{"a", "+"}));
    EXPECT_EQ(fields[1], (QPair<QString, QString>{"content", nasty}));
}

TEST(HttpClientContentType, MatchesTheMediaTypeOnly)
{
    const QStringList accepted{"text/plain", "text/html"};
    struct Case {
        QByteArray header;
        bool ok;
    };
    const QList<Case> cases{
        {"text/plain", true},         {"text/plain; charset=utf-8", true}, {"TEXT/HTML;charset=GBK", true},
        {" text/html ", true},        {"application/json", false},         {"text/plainx", false},
        {"text/plain-json", false},   {"text", false},                     {"", false},
        {";text/plain", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::contentTypeAccepted(c.header, accepted), c.ok) << c.header.constData();
}

class HttpClientTest : public ui::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_NE(server.start(0), 0);
    }
    void answer(const standin::Reply& reply)
    {
        server.setHandler("KRQM1", [reply](const standin::Request&) { return reply; });
    }
    // Sends one request and waits for its completion; returns whether it succeeded.
    bool post(HttpClient& client, QJsonValue* answer = nullptr, HttpFailure* failure = nullptr)
    {
        int successes = 0;
        int failures = 0;
        const QJsonObject envelope{{"authid", standin::ServiceStandin::kDefaultAuthid}, {"datas", QJsonArray()}};
        const QString content = QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
        client.POST(server.baseUrl() + "/KRQM1", QJsonObject{{"content", content}},
                    [&](const QJsonValue& value) {
                        ++successes;
                        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                        if (answer)
                            *answer = value;
                    },
                    [&](const HttpFailure& f) {
                        ++failures;
                        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                        if (failure)
                            *failure = f;
                    });
        EXPECT_TRUE(ui::test::waitUntil([&] { return successes + failures > 0; }));
        // A second completion would come while the reply is still being handled.
        EXPECT_TRUE(ui::test::waitForIdle());
        EXPECT_EQ(successes + failures, 1) << "exactly one completion per request";
        return successes == 1;
    }
    standin::ServiceStandin server{QString::fromLatin1(standin::ServiceStandin::kDefaultAuthid)};
};

TEST_F(HttpClientTest, DefaultsAcceptJsonTypesAndReplacingThemDropsThem)
{
    answer(standin::Reply::answer("1", "好"));
    auto client = HttpClient::create();
    EXPECT_EQ(client->acceptableContentTypes(), (QStringList{"application/json", "text/json", "text/javascript"}));

    standin::Reply json = standin::Reply::answer("1", "好");
    json.contentType = "application/json";
    answer(json);
    QJsonValue got;
    EXPECT_TRUE(post(*client, &got));
    EXPECT_EQ(got.toObject().value("msg").toString(), QStringLiteral("好"));

    client->setAcceptableContentTypes({"text/plain", "text/html"});
    HttpFailure failure;
    EXPECT_FALSE(post(*client, nullptr, &failure));
    EXPECT_EQ(failure.kind, HttpFailure::Kind::ContentType);
    EXPECT_EQ(failure.statusCode, 200);
}

TEST_F(HttpClientTest, FailureKinds)
{
    auto client = HttpClient::create();
    client->setAcceptableContentTypes({"text/plain"});
    struct Case {
        const char* name;
        standin::Reply reply;
        HttpFailure::Kind kind;
    };
    auto make = [](int status, QByteArray body, standin::Reply::Transport how = standin::Reply::Transport::Complete) {
        standin::Reply r;
        r.status = status;
        r.body = std::move(body);
        r.transport = how;
        return r;
    };
    const QList<Case> cases{
        {"500", make(500, R"({"code":"1"})"), HttpFailure::Kind::Status},
        {"302 without target", make(302, R"({"code":"1"})"), HttpFailure::Kind::Status},
        {"not JSON", make(200, "code=1"), HttpFailure::Kind::Body},
        {"truncated", make(200, R"({"code":"1","msg":"长一点的消息"})", standin::Reply::Transport::Truncated),
         HttpFailure::Kind::Connection},
        {"closed", make(200, "{}", standin::Reply::Transport::Close), HttpFailure::Kind::Connection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.reply);
        HttpFailure failure;
        EXPECT_FALSE(post(*client, nullptr, &failure));
        EXPECT_EQ(failure.kind, c.kind) << failure.description.toStdString();
    }
}

TEST_F(HttpClientTest, TimeOutRunsOnTheSchedulerClock)
{
    answer(standin::Reply::answer("1", ""));
    server.hold("KRQM1");
    auto client = HttpClient::create();
    client->setAcceptableContentTypes({"text/plain"});
    client->setTimeoutInterval(5);
    std::optional<HttpFailure> failure;
    bool succeeded = false;
    // A well-formed envelope, so the stand-in holds its answer back instead of refusing at once.
    const QJsonObject envelope{{"authid", standin::ServiceStandin::kDefaultAuthid}, {"datas", QJsonArray()}};
    const QString content = QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
    client->POST(server.baseUrl() + "/KRQM1", QJsonObject{{"content", content}},
                 [&](const QJsonValue&) { succeeded = true; }, [&](const HttpFailure& f) { failure = f; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return !server.requests().isEmpty(); }));
    ui::test::advance(4900);
    EXPECT_FALSE(failure.has_value());
    ui::test::advance(200);
    ASSERT_TRUE(ui::test::waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->kind, HttpFailure::Kind::TimedOut);
    server.release("KRQM1");
    ui::test::processEvents();
    EXPECT_FALSE(succeeded);
}

TEST_F(HttpClientTest, ClientMayBeDroppedRightAfterSending)
{
    answer(standin::Reply::answer("1", ""));
    bool succeeded = false;
    {
        auto client = HttpClient::create();
        client->setAcceptableContentTypes({"text/plain"});
        client->POST(server.baseUrl() + "/KRQM1", {}, [&](const QJsonValue&) { succeeded = true; }, {});
    }
    ASSERT_TRUE(ui::test::waitUntil([&] { return succeeded; }));
    ui::test::processEvents();
}

// Clients made one per request still share their connections: three requests from three
// clients, one after the other, reach the server over one kept-alive connection.
TEST_F(HttpClientTest, ClientsShareOneConnectionPool)
{
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [&] {
        while (QTcpSocket* socket = tcp.nextPendingConnection()) {
            ++connections;
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer] {
                *buffer += socket->readAll();
                // One answer per complete request (headers, then a body of Content-Length bytes).
                for (;;) {
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const QByteArray head = buffer->left(end).toLower();
                    const qsizetype at = head.indexOf("content-length:");
                    const qsizetype length =
                        at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                    if (buffer->size() < end + 4 + length)
                        return;
                    buffer->remove(0, end + 4 + length);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
                }
            });
        }
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/KRQM1").arg(tcp.serverPort());
    for (int i = 0; i < 3; ++i) {
        bool done = false;
        HttpClient::create()->POST(url, QJsonObject{{"n", i}}, [&](const QJsonValue&) { done = true; },
                                   [&](const HttpFailure& f) {
                                       ADD_FAILURE() << f.description.toStdString();
                                       done = true;
                                   });
        ASSERT_TRUE(ui::test::waitUntil([&] { return done; }));
    }
    EXPECT_EQ(connections, 1);
}

// Answers are read up to the client's limit: a longer one, announced or not, fails as too
// large; one of exactly the limit is taken.
TEST_F(HttpClientTest, AnswersAreReadUpToTheLimit)
{
    auto client = HttpClient::create();
    client->setAcceptableContentTypes({"text/plain"});
    client->setMaximumBodySize(1000);
    EXPECT_EQ(HttpClient::create()->maximumBodySize(), HttpClient::defaultMaximumBodySize());

    const QByteArray head = R"({"code":"1","msg":")";
    auto sized = [&](qsizetype size) { return head + QByteArray(size - head.size() - 2, 'x') + "\"}"; };
    struct Case {
        const char* name;
        standin::Reply reply;
        bool accepted;
    };
    auto make = [](QByteArray body, standin::Reply::Transport how = standin::Reply::Transport::Complete) {
        standin::Reply r;
        r.body = std::move(body);
        r.transport = how;
        return r;
    };
    const QList<Case> cases{
        {"exactly the limit", make(sized(1000)), true},
        {"one byte over", make(sized(1001)), false},
        {"announced 8 MB", make(sized(8 * 1024 * 1024)), false},
        {"never ends", make(head + QByteArray(4096, 'x'), standin::Reply::Transport::Endless), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.reply);
        HttpFailure failure;
        QJsonValue got;
        EXPECT_EQ(post(*client, &got, &failure), c.accepted) << failure.description.toStdString();
        if (c.accepted) {
            EXPECT_EQ(got.toObject().value("msg").toString().size(), 1000 - head.size() - 2);
        } else {
            EXPECT_EQ(failure.kind, HttpFailure::Kind::TooLarge) << failure.description.toStdString();
        }
    }
}

// A long answer is read off the main thread, and still reaches its completion, on the main
// thread, before an answer that came after it; the wait for every answer on its way waits
// for it too.
TEST_F(HttpClientTest, ALongAnswerIsReadAsideAndKeepsItsPlace)
{
    QJsonArray records;
    for (int i = 0; i < 30000; ++i)
        records.append(QJsonObject{{"schoolcode", QString("JX%1").arg(i)}, {"schoolname", "成都蜀风驾校"},
                                   {"level", i % 5}, {"address", "成都市武侯区"}});
    const standin::Reply longAnswer = standin::Reply::answer("1", "", records);
    ASSERT_GT(longAnswer.body.size(), 2 * 1024 * 1024);
    ASSERT_LT(longAnswer.body.size(), HttpClient::defaultMaximumBodySize());
    server.setHandler("KRQM1", [longAnswer](const standin::Request&) { return longAnswer; });
    server.setHandler("KRQM2", [](const standin::Request&) { return standin::Reply::answer("1", "短"); });
    server.hold("KRQM2");

    const QJsonObject envelope{{"authid", standin::ServiceStandin::kDefaultAuthid}, {"datas", QJsonArray()}};
    const QJsonObject fields{{"content", QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact))}};
    QStringList order;
    qsizetype longCount = -1;
    auto client = HttpClient::create();
    client->setAcceptableContentTypes({"text/plain"});
    auto failed = [&](const HttpFailure& f) { order << "failed: " + f.description; };
    client->POST(server.baseUrl() + "/KRQM1", fields,
                 [&](const QJsonValue& value) {
                     EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                     longCount = value.toObject().value("datas").toArray().size();
                     order << "long";
                 },
                 failed);
    client->POST(server.baseUrl() + "/KRQM2", fields,
                 [&](const QJsonValue& value) { order << value.toObject().value("msg").toString(); }, failed);

    // The long answer is in and being read; then the short one comes.
    ASSERT_TRUE(ui::test::waitUntil([&] { return ui::HttpClientPrivate::answersWaiting() > 0 || !order.isEmpty(); }));
    EXPECT_TRUE(order.isEmpty()) << "the long answer was read on the main thread";
    EXPECT_TRUE(ui::test::requestsInFlight());
    ASSERT_TRUE(ui::test::waitUntil([&] { return server.heldCount("KRQM2") == 1; }));
    server.release("KRQM2");
    ASSERT_TRUE(ui::test::waitForIdle());
    EXPECT_EQ(order, (QStringList{"long", "短"}));
    EXPECT_EQ(longCount, records.size());
}

// A service request is sent once and never redirected: a status line that is not HTTP (on
// which the network layer would send it again, several times) and a redirect are failures.
TEST_F(HttpClientTest, ServiceRequestsGoOutOnceAndAreNotRedirected)
{
    standin::ServiceStandin elsewhere{QString::fromLatin1(standin::ServiceStandin::kDefaultAuthid)};
    ASSERT_NE(elsewhere.start(0), 0);
    elsewhere.setOverride([](const standin::Request&) { return standin::Reply::answer("1", "elsewhere"); });

    standin::Reply garbage;
    garbage.transport = standin::Reply::Transport::Raw;
    garbage.body = "HTTP/1.1 2OO OK\r\n\r\n{\"code\":\"1\"}";
    standin::Reply reset;
    reset.transport = standin::Reply::Transport::Close;
    standin::Reply redirect = standin::Reply::answer("1", "");
    redirect.status = 302;
    redirect.location = (elsewhere.baseUrl() + "/KRQM1").toUtf8();
    struct Case {
        const char* name;
        standin::Reply reply;
        HttpFailure::Kind kind;
    };
    const QList<Case> cases{
        {"garbage status line", garbage, HttpFailure::Kind::Connection},
        {"connection reset", reset, HttpFailure::Kind::Connection},
        {"302 to another server", redirect, HttpFailure::Kind::Status},
    };
    auto client = HttpClient::create();
    client->setAcceptableContentTypes({"text/plain"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        answer(c.reply);
        HttpFailure failure;
        EXPECT_FALSE(post(*client, nullptr, &failure));
        EXPECT_EQ(failure.kind, c.kind) << failure.description.toStdString();
        ui::test::processEvents();  // a resending comes before the failure: it would be recorded by now
        EXPECT_EQ(server.requests().size(), 1) << "sent once";
    }
    EXPECT_TRUE(elsewhere.requests().isEmpty()) << "the redirect was not followed";

    // The multipart form goes out once too.
    server.clearRequests();
    answer(garbage);
    bool failed = false;
    client->POSTMultipart(server.baseUrl() + "/KRQM1", {{"uid", "u1"}}, {{"f", "f.png", "image/png", "png"}},
                          [](const QJsonValue&) {}, [&](const HttpFailure&) { failed = true; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return failed; }));
    ui::test::processEvents();
    EXPECT_EQ(server.requests().size(), 1);
}

// Data downloads follow a few redirects, to http and https addresses only.
TEST_F(HttpClientTest, DataDownloadsFollowAFewWebRedirects)
{
    // A plain server that keeps its connections: /hops/N redirects N more times.
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost));
    const QString root = QStringLiteral("http://127.0.0.1:%1").arg(tcp.serverPort());
    auto respond = [root](const QByteArray& path) -> QByteArray {
        QByteArray location;
        if (path.startsWith("/hops/")) {
            const int left = path.mid(6).toInt();
            if (left == 0)
                return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n\r\narrived";
            location = (root + "/hops/" + QString::number(left - 1)).toUtf8();
        } else if (path == "/to-file") {
            location = "file:///etc/passwd";
        } else {
            location = "data:text/plain,secret";
        }
        return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
    };
    QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [&] {
        while (QTcpSocket* socket = tcp.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, respond] {
                *buffer += socket->readAll();
                for (qsizetype end = buffer->indexOf("\r\n\r\n"); end >= 0; end = buffer->indexOf("\r\n\r\n")) {
                    const QByteArray path = buffer->left(buffer->indexOf('\r')).split(' ').value(1);
                    buffer->remove(0, end + 4);
                    socket->write(respond(path));
                }
            });
        }
    });
    struct Case {
        QString path;
        bool arrives;
    };
    const QList<Case> cases{
        {"/hops/3", true},  // three redirects at most
        {"/hops/4", false},
        {"/to-file", false},
        {"/to-data", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        std::optional<QByteArray> body;
        bool failed = false;
        HttpClient::create()->GET(root + c.path, [&](const QByteArray& b, const QString&) { body = b; },
                                  [&](const HttpFailure&) { failed = true; });
        ASSERT_TRUE(ui::test::waitUntil([&] { return body.has_value() || failed; }));
        EXPECT_EQ(body.has_value(), c.arrives);
        if (body) {
            EXPECT_EQ(*body, "arrived");
        }
    }
}
