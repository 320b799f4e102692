// The HTTP client against a loopback stand-in: what goes on the wire, what is accepted.
#include "platform/data/HttpClient.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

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
    standin::Reply slow = standin::Reply::answer("1", "");
    slow.delayMs = 60 * 60 * 1000;
    answer(slow);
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
