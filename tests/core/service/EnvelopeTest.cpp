// The request envelope, as written and as the service receives it over the wire.
#include "ServiceFixture.h"

#include "core/KTSingletonClass.h"
#include "core/QMHttpTool.h"
#include "core/ServiceRequest.h"
#include "platform/data/Bundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace service_test;

namespace {

QJsonObject envelopeOf(const QJsonObject& form)
{
    return QJsonDocument::fromJson(form.value(QStringLiteral("content")).toString().toUtf8()).object();
}

}  // namespace

TEST(Envelope, WrapsTheParameterObjectWithTheCredential)
{
    const QJsonObject params{{"uid", "xueyuan01"}, {"page", "1"}};
    const QJsonObject form = KTSingletonClass::paragramerForJson(params);

    ASSERT_EQ(form.keys(), QStringList{"content"});
    ASSERT_TRUE(form.value("content").isString());
    const QJsonObject envelope = envelopeOf(form);
    EXPECT_EQ(envelope.size(), 2);
    EXPECT_EQ(envelope.value("datas").toArray(), QJsonArray{params});
    EXPECT_TRUE(envelope.value("authid").toString() == ServiceConfig::authid());
}

TEST(Envelope, AbsentParametersGiveAnEmptyList)
{
    const QJsonObject form = KTSingletonClass::paragramerForJson(nullptr);
    const QJsonObject envelope = envelopeOf(form);
    ASSERT_TRUE(envelope.value("datas").isArray());
    EXPECT_TRUE(envelope.value("datas").toArray().isEmpty());
    EXPECT_TRUE(envelope.value("authid").toString() == ServiceConfig::authid());

    // An empty object is still an object: it is sent, not dropped.
    const QJsonObject empty;
    EXPECT_EQ(envelopeOf(KTSingletonClass::paragramerForJson(&empty)).value("datas").toArray(),
              QJsonArray{QJsonObject()});
}

TEST(Envelope, TextIsCompactAndKeepsChineseAsItIs)
{
    const QJsonObject params{{"name", "李明"}, {"note", "say \"hi\" \\ bye"}, {"pageSize", 20}};
    const QString content = KTSingletonClass::paragramerForJson(params).value("content").toString();

    EXPECT_TRUE(content.contains(QStringLiteral("\"name\":\"李明\""))) << content.toStdString();
    EXPECT_FALSE(content.contains(QStringLiteral("\\u"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral(R"("note":"say \"hi\" \\ bye")"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("\"pageSize\":20"))) << content.toStdString();
    EXPECT_FALSE(content.contains(QLatin1Char('\n')));
    EXPECT_FALSE(content.contains(QStringLiteral(": ")));
}

TEST(Envelope, VersionTextDropsTheDots)
{
    EXPECT_EQ(KTSingletonClass::versionText(), QStringLiteral("120"));

    QTemporaryDir dir;
    QFile info(QDir(dir.path()).filePath("Info.json"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(R"({"CFBundleShortVersionString": "2.10.3"})");
    info.close();
    const QStringList roots = ui::Bundle::main().searchRoots();
    ui::Bundle::main().setSearchRoots(QStringList{dir.path()} + roots);
    EXPECT_EQ(KTSingletonClass::versionText(), QStringLiteral("2103"));
    ui::Bundle::main().setSearchRoots(roots);
}

// What the service decodes must be exactly what the screen put in.
TEST_F(ServiceTest, ParameterValuesSurviveTheFormEncoding)
{
    const QStringList values{
        QStringLiteral("a+b"),          QStringLiteral("a b"),        QStringLiteral("x&y=z"),
        QStringLiteral("100%"),         QStringLiteral("%2B%20"),     QStringLiteral("say \"hi\""),
        QStringLiteral("C:\\dir\\n"),   QStringLiteral("李明 驾校"),   QStringLiteral("tab\there"),
        QStringLiteral("line\nbreak"),  QStringLiteral("?#;/:@"),      QStringLiteral("emoji 🚗"),
        QStringLiteral(""),             QStringLiteral("content=1&authid=x"),
    };
    QJsonObject params;
    for (int i = 0; i < values.size(); ++i)
        params.insert(QStringLiteral("v%1").arg(i), values[i]);
    params.insert("pageSize", 20);
    params.insert("pageNumber", 1);

    FakeScreen screen;
    bool done = false;
    answer("KRQM9001", standin::Reply::answer("1", ""));
    ServiceRequest::send("KRQM9001", params, ServiceRequest::kAlertTag, &screen, &screen,
                         [&](const QJsonObject&) { done = true; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return done; }));

    const QList<standin::Request> sent = standin->requestsFor("KRQM9001");
    ASSERT_EQ(sent.size(), 1);
    const standin::Request& request = sent.first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.contentType.startsWith("application/x-www-form-urlencoded"));
    ASSERT_EQ(request.form.size(), 1);
    EXPECT_EQ(request.form.first().first, "content");
    ASSERT_TRUE(request.envelopeValid);

    const QJsonObject received = request.params();
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(received.value(QStringLiteral("v%1").arg(i)).toString(), values[i]) << "value " << i;
    EXPECT_TRUE(received.value("pageSize").isDouble());
    EXPECT_EQ(received.value("pageSize").toInt(), 20);
    EXPECT_TRUE(received.value("pageNumber").isDouble());
    EXPECT_EQ(received.value("pageNumber").toInt(), 1);
    EXPECT_EQ(request.envelope.value("datas").toArray().size(), 1);
}

TEST_F(ServiceTest, AbsentParametersReachTheServiceAsAnEmptyList)
{
    bool done = false;
    answer("KRQM9002", standin::Reply::answer("1", ""));
    ServiceRequest::send("KRQM9002", std::nullopt, ServiceRequest::kAlertTag, nullptr, nullptr,
                         [&](const QJsonObject&) { done = true; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return done; }));
    const standin::Request request = standin->requestsFor("KRQM9002").value(0);
    ASSERT_TRUE(request.envelopeValid);
    EXPECT_EQ(request.envelope.value("datas"), QJsonValue(QJsonArray()));
}

// The two roads differ by one slash before the request code.
TEST_F(ServiceTest, DirectRoadHasTwoSlashesAndToolRoadOne)
{
    bool direct = false;
    bool tool = false;
    ServiceRequest::send("KRQM1025", QJsonObject{{"uid", "xueyuan01"}}, ServiceRequest::kAlertTag, nullptr,
                         nullptr, [&](const QJsonObject&) { direct = true; });
    QMHttpTool::postWithURL("KRQM1070", KTSingletonClass::paragramerForJson(QJsonObject{{"plat", "2"}}), {},
                            [&](const QJsonObject&) { tool = true; }, {});
    ASSERT_TRUE(ui::test::waitUntil([&] { return direct && tool; }));

    const standin::Request signIn = standin->requestsFor("KRQM1025").value(0);
    EXPECT_TRUE(signIn.path.endsWith("/9RkkkkWpTn6//KRQM1025")) << signIn.path.toStdString();
    EXPECT_TRUE(signIn.direct);
    const standin::Request banners = standin->requestsFor("KRQM1070").value(0);
    EXPECT_TRUE(banners.path.endsWith("/9RkkkkWpTn6/KRQM1070")) << banners.path.toStdString();
    EXPECT_FALSE(banners.path.endsWith("//KRQM1070"));
    EXPECT_FALSE(banners.direct);
    EXPECT_EQ(banners.params().value("plat").toString(), "2");
}
