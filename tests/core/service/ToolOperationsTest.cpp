// The request tool's GETs and multipart uploads, and the two older account requests, as the
// service receives them and as their callers hear the answers.
#include "ServiceFixture.h"

#include "core/QMHttpTool.h"
#include "core/QMUserModel.h"
#include "core/QMUserTool.h"

#include <QRegularExpression>
#include <QUrlQuery>

using namespace service_test;
using ui::ProgressHUD;

namespace {

// One part of a multipart body.
struct Part {
    QString name;
    QString fileName;  // null for a plain field
    QString contentType;
    QByteArray body;
};

// Splits a "multipart/form-data" body by the boundary its Content-Type names.
QList<Part> multipartParts(const standin::Request& request)
{
    const QRegularExpression boundaryParam(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QRegularExpressionMatch m = boundaryParam.match(request.contentType);
    if (!m.hasMatch())
        return {};
    const QByteArray delimiter = "--" + m.captured(1).toLatin1();
    QList<Part> parts;
    qsizetype at = request.rawBody.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype start = at + delimiter.size();
        if (request.rawBody.mid(start, 2) == "--")
            break;
        const qsizetype next = request.rawBody.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        const QByteArray chunk = request.rawBody.mid(start + 2, next - start - 2);
        const qsizetype headerEnd = chunk.indexOf("\r\n\r\n");
        const QByteArray headers = chunk.left(headerEnd);
        Part part;
        part.body = chunk.mid(headerEnd + 4);
        for (const QByteArray& line : headers.split('\n')) {
            const QString header = QString::fromUtf8(line.trimmed());
            if (header.startsWith(QLatin1String("content-disposition:"), Qt::CaseInsensitive)) {
                const QRegularExpressionMatch name =
                    QRegularExpression(QStringLiteral("[; ]name=\"([^\"]*)\"")).match(header);
                const QRegularExpressionMatch file =
                    QRegularExpression(QStringLiteral("filename=\"([^\"]*)\"")).match(header);
                part.name = name.captured(1);
                if (file.hasMatch())
                    part.fileName = file.captured(1);
            } else if (header.startsWith(QLatin1String("content-type:"), Qt::CaseInsensitive)) {
                part.contentType = header.mid(13).trimmed();
            }
        }
        parts.append(part);
        at = next + 2;
    }
    return parts;
}

class ToolOperationsTest : public ServiceTest {
protected:
    // Lets the answers on their way arrive and be handled.
    static void settle() { EXPECT_TRUE(ui::test::waitForIdle()); }
};

const QJsonObject kAccepted{{"code", "1"}, {"msg", ""}, {"datas", QJsonArray{QJsonObject{{"id", "7"}}}}};

// The GETs and uploads take the client's default (JSON) content types.
standin::Reply jsonServed(const QJsonObject& answer)
{
    return jsonReply(QJsonDocument(answer).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

TEST_F(ToolOperationsTest, GetsSendTheirParametersAsTheQueryAndHandOverJsonAnswers)
{
    struct Case {
        const char* what;
        bool fullAddress;
        QString extraQuery;  // what the complete address already carries
        QJsonObject params;
        QList<QPair<QString, QString>> expected;
    };
    const std::vector<Case> cases = {
        {"path", false, {}, QJsonObject{{"uid", "xueyuan01"}, {"page", 2}},
         {{"page", "2"}, {"uid", "xueyuan01"}}},
        {"path, text needing escapes", false, {}, QJsonObject{{"q", "驾校 & 教练=1+1"}},
         {{"q", "驾校 & 教练=1+1"}}},
        {"path, no parameters", false, {}, QJsonObject{}, {}},
        {"complete address with its own query", true, "lang=zh", QJsonObject{{"id", "42"}},
         {{"lang", "zh"}, {"id", "42"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin->clearRequests();
        answer("KRQM2001", jsonServed(kAccepted));
        QList<QJsonObject> heard;
        int failures = 0;
        auto onAnswer = [&](const QJsonObject& a) { heard << a; };
        auto onFailure = [&](const QJsonObject&) { ++failures; };
        if (c.fullAddress) {
            const QString address = standin->baseUrl() + "KRQM2001" + (c.extraQuery.isEmpty() ? "" : "?" + c.extraQuery);
            QMHttpTool::getWithFullURL(address, c.params, onAnswer, onFailure);
        } else {
            QMHttpTool::getWithURL("KRQM2001", c.params, onAnswer, onFailure);
        }
        ASSERT_TRUE(ui::test::waitUntil([&] { return !heard.isEmpty(); }));
        const standin::Request sent = standin->requestsFor("KRQM2001").first();
        EXPECT_EQ(sent.method, "GET");
        EXPECT_EQ(sent.path, "/9RkkkkWpTn6/KRQM2001");
        QList<QPair<QString, QString>> query;
        for (const auto& item : QUrlQuery(sent.query).queryItems(QUrl::FullyDecoded))
            query.append(item);
        EXPECT_EQ(query, c.expected) << sent.query.toStdString();
        EXPECT_EQ(heard.value(0), kAccepted);
        EXPECT_EQ(failures, 0);
    }
}

TEST_F(ToolOperationsTest, GetsTakeTheJsonContentTypesAndFailSilently)
{
    struct Case {
        const char* what;
        standin::Reply reply;
        bool heard;
    };
    const std::vector<Case> cases = {
        {"application/json", jsonReply(R"({"code":"0","msg":"x"})", "application/json"), true},
        {"text/json", jsonReply(R"({"code":"1"})", "text/json; charset=utf-8"), true},
        // The service's own "text/plain" is not among the client's defaults.
        {"text/plain", jsonReply(R"({"code":"1"})", "text/plain"), false},
        {"server error", jsonReply(R"({"code":"1"})", "application/json", 500), false},
        {"not JSON", jsonReply("<html>", "application/json"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin->clearRequests();
        ProgressHUD::clearHistory();
        answer("KRQM2001", c.reply);
        int heard = 0, failures = 0;
        QMHttpTool::getWithURL("KRQM2001", {}, [&](const QJsonObject&) { ++heard; },
                               [&](const QJsonObject&) { ++failures; });
        ASSERT_TRUE(waitForRequest("KRQM2001"));
        settle();
        EXPECT_EQ(heard, c.heard ? 1 : 0);
        EXPECT_EQ(failures, 0) << "failures are silent";
        EXPECT_TRUE(ProgressHUD::history().isEmpty()) << "nothing is shown";
    }

    // Nobody listening.
    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
    int calls = 0;
    QMHttpTool::getWithURL("KRQM2001", {}, [&](const QJsonObject&) { ++calls; }, [&](const QJsonObject&) { ++calls; });
    settle();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ProgressHUD::history().isEmpty());
}

TEST_F(ToolOperationsTest, OneFileUploadSendsTheFieldsAndThePictureUnderTheGivenNames)
{
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray("\r\n--\0x", 5);
    struct Case {
        const char* what;
        QString partName, fileName;
        QString expectedName, expectedFileName;  // as they appear in the part's header
    };
    const std::vector<Case> cases = {
        {"plain names", "my", "two.png", "my", "two.png"},
        {"Chinese file name", "头像", "我的头像.png", "头像", "我的头像.png"},
        // A name cannot close its quotes or start a header line of its own.
        {"quote and line break", "a\"b", "x\r\nContent-Type: text/html.png", "a%22b",
         "x%0D%0AContent-Type: text/html.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin->clearRequests();
        answer("KRQM2002", jsonServed(kAccepted));
        QList<QJsonObject> heard;
        QMHttpTool::postDataWithUrl("KRQM2002", png, QJsonObject{{"uid", "xueyuan01"}, {"type", 1}}, c.partName,
                                    c.fileName, [&](const QJsonObject& a) { heard << a; }, {});
        ASSERT_TRUE(ui::test::waitUntil([&] { return !heard.isEmpty(); }));
        const standin::Request sent = standin->requestsFor("KRQM2002").first();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.path, "/9RkkkkWpTn6/KRQM2002");
        EXPECT_TRUE(sent.contentType.startsWith("multipart/form-data")) << sent.contentType.toStdString();
        const QList<Part> parts = multipartParts(sent);
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[0].name, "type");
        EXPECT_EQ(parts[0].body, "1");
        EXPECT_TRUE(parts[0].fileName.isNull());
        EXPECT_EQ(parts[1].name, "uid");
        EXPECT_EQ(parts[1].body, "xueyuan01");
        EXPECT_EQ(parts[2].name, c.expectedName);
        EXPECT_EQ(parts[2].fileName, c.expectedFileName);
        EXPECT_EQ(parts[2].contentType, "image/png");
        EXPECT_EQ(parts[2].body, png);
        EXPECT_EQ(heard.value(0), kAccepted);
    }
}

TEST_F(ToolOperationsTest, SeveralFileUploadNamesEachPartUsesuploadWithANumberBelowAHundred)
{
    struct Case {
        const char* what;
        QList<QByteArray> pictures;
    };
    const std::vector<Case> cases = {
        {"none", {}},
        {"one", {QByteArray("\x89PNG-one", 8)}},
        {"three", {QByteArray("\x89PNG-a", 6), QByteArray("\x89PNG-bb", 7), QByteArray()}},
    };
    const QRegularExpression partName(QStringLiteral("^usesupload([0-9]|[1-9][0-9])$"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin->clearRequests();
        answer("KRQM2003", jsonServed(kAccepted));
        int heard = 0;
        QMHttpTool::postMulDataWithUrl("KRQM2003", c.pictures, QJsonObject{{"uid", "xueyuan01"}},
                                       [&](const QJsonObject&) { ++heard; }, {});
        ASSERT_TRUE(ui::test::waitUntil([&] { return heard > 0; }));
        const QList<Part> parts = multipartParts(standin->requestsFor("KRQM2003").first());
        ASSERT_EQ(parts.size(), c.pictures.size() + 1);
        EXPECT_EQ(parts[0].name, "uid");
        for (qsizetype i = 0; i < c.pictures.size(); ++i) {
            const Part& file = parts[i + 1];
            EXPECT_TRUE(partName.match(file.name).hasMatch()) << file.name.toStdString();
            EXPECT_EQ(file.fileName, file.name + ".png");
            EXPECT_EQ(file.contentType, "image/png");
            EXPECT_EQ(file.body, c.pictures[i]) << "in the order given";
        }
    }
}

TEST_F(ToolOperationsTest, UploadFailuresAreSilent)
{
    for (const standin::Reply& reply : {jsonReply("{}", "application/json", 503), jsonReply("nope", "application/json")}) {
        standin->clearRequests();
        answer("KRQM2002", reply);
        int calls = 0;
        QMHttpTool::postDataWithUrl("KRQM2002", "x", {}, "my", "two", [&](const QJsonObject&) { ++calls; },
                                    [&](const QJsonObject&) { ++calls; });
        QMHttpTool::postMulDataWithUrl("KRQM2002", {"x"}, {}, [&](const QJsonObject&) { ++calls; },
                                       [&](const QJsonObject&) { ++calls; });
        ASSERT_TRUE(ui::test::waitUntil([&] { return standin->requestsFor("KRQM2002").size() == 2; }));
        settle();
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(ProgressHUD::history().isEmpty());
    }
}

// The older account requests: bare "datas" and "authid" fields to "<code>/?9RkkkkWpTn6".
TEST_F(ToolOperationsTest, OlderAccountRequestsSendBareFieldsToTheirOwnAddress)
{
    struct Case {
        const char* what;
        QString code;
        std::function<void(std::function<void()> heard)> call;
        QJsonObject params;
    };
    const std::vector<Case> cases = {
        {"registration", "KRQM14",
         [](auto heard) {
             QMUserTool::registWithUserName("李明", "liming@example.com", "p&w d+1", [heard](const QJsonObject&) { heard(); });
         },
         QJsonObject{{"username", "李明"}, {"email", "liming@example.com"}, {"password", "p&w d+1"}}},
        {"sign-in", "KRQM15",
         [](auto heard) {
             QMUserTool::loginWithUserName("xueyuan01", "123456", [heard](std::shared_ptr<QMUserModel>) { heard(); });
         },
         QJsonObject{{"account", "xueyuan01"}, {"password", "123456"}, {"version", "1"}, {"imei", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer(c.code, standin::Reply::json(kAccepted));
        bool heard = false;
        c.call([&] { heard = true; });
        ASSERT_TRUE(ui::test::waitUntil([&] { return heard; }));
        const standin::Request sent = standin->requestsFor(c.code).first();
        EXPECT_EQ(sent.path, "/9RkkkkWpTn6/" + c.code + "/");
        EXPECT_EQ(sent.query, "9RkkkkWpTn6");
        EXPECT_TRUE(sent.formValue("content").isNull()) << "not wrapped in the envelope";
        EXPECT_EQ(sent.formValue("authid"), ServiceConfig::authid());
        const QJsonDocument datas = QJsonDocument::fromJson(sent.formValue("datas").toUtf8());
        ASSERT_TRUE(datas.isArray());
        EXPECT_EQ(datas.array(), QJsonArray{c.params});
        EXPECT_EQ(sent.form.size(), 2);
    }
}

TEST_F(ToolOperationsTest, OlderSignInHandsOverTheUserRecordAndRefusalsShowTheirMessage)
{
    answer("KRQM15", standin::Reply::json(QJsonObject{
                             {"code", "1"},
                             {"datas", QJsonArray{QJsonObject{{"uid", "xueyuan01"}, {"username", "李明"},
                                                              {"hasLogin", true}, {"unknown", "x"}}}}}));
    std::shared_ptr<QMUserModel> user;
    QMUserTool::loginWithUserName("xueyuan01", "123456", [&](std::shared_ptr<QMUserModel> u) { user = u; });
    ASSERT_TRUE(ui::test::waitUntil([&] { return user != nullptr; }));
    EXPECT_EQ(user->uid(), "xueyuan01");
    EXPECT_EQ(user->username(), "李明");
    EXPECT_TRUE(user->hasLogin());
    EXPECT_TRUE(user->email().isNull());

    const struct {
        const char* code;
        const char* body;
        const char* shown;
    } refusals[] = {
        {"KRQM15", R"({"code": "0", "msg": "密码错误"})", "密码错误"},
        {"KRQM14", R"({"code": "2", "msg": "用户名已存在"})", "用户名已存在"},
        {"KRQM14", R"({"msg": "服务暂停"})", "服务暂停"},
        {"KRQM15", R"({"code": "0"})", ""},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.body);
        standin->clearRequests();
        ProgressHUD::clearHistory();
        answer(r.code, jsonReply(r.body));
        int heard = 0, failures = 0;
        if (QString(r.code) == "KRQM15")
            QMUserTool::loginWithUserName("u", "p", [&](std::shared_ptr<QMUserModel>) { ++heard; },
                                          [&](const QJsonObject&) { ++failures; });
        else
            QMUserTool::registWithUserName("u", "e", "p", [&](const QJsonObject&) { ++heard; },
                                           [&](const QJsonObject&) { ++failures; });
        ASSERT_TRUE(ui::test::waitUntil([&] { return !ProgressHUD::history().isEmpty(); }));
        EXPECT_EQ(heard, 0);
        EXPECT_EQ(failures, 0);
        EXPECT_TRUE(hudShows(ProgressHUD::Kind::Error, QString::fromUtf8(r.shown)));
    }

    // A transport failure shows the request tool's own message.
    ProgressHUD::clearHistory();
    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
    QMUserTool::registWithUserName("u", "e", "p", [](const QJsonObject&) {});
    ASSERT_TRUE(ui::test::waitUntil([&] { return !ProgressHUD::history().isEmpty(); }));
    EXPECT_TRUE(hudShows(ProgressHUD::Kind::Error, QStringLiteral("网络连接超时，请检查网络连接")));
}

}  // namespace
