// The shared requests as the service receives them, and what reaches the screens.
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/QMRootViewScrollImagesRequest.h"
#include "core/QMSingleTool.h"
#include "core/ServiceConfig.h"
#include "platform/views/ProgressHUD.h"
#include "standin/ServiceStandin.h"
#include "support/StandinTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <memory>

namespace {

using Request = QMRootViewScrollImagesRequest;
using ui::ProgressHUD;

class SharedRequestTest : public ui::test::StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic(QStringLiteral("A1B2C3D4-DEVICE"));
        QMSingleTool::sharedInstance()->setChannel_id(QStringLiteral("3958617239540271834"));
        QMSingleTool::sharedInstance()->setUser_id(QStringLiteral("812345678901234567"));
    }
    void TearDown() override
    {
        QMSingleTool::sharedInstance()->setChannel_id(QString());
        QMSingleTool::sharedInstance()->setUser_id(QString());
        StandinTest::TearDown();
    }

    // Waits until the service has seen a request for `code` and the application has dealt
    // with the answer (the caller heard it, or the overlay shows a message).
    bool waitForOutcome(const QString& code, const std::function<bool()>& heard)
    {
        return ui::test::waitUntil([&] {
            return !standin->requestsFor(code).isEmpty() && (heard() || !ProgressHUD::history().isEmpty());
        });
    }

};

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// One operation of the catalogue, called with a success closure that records what it hears
// and a failure closure that must never run.
struct Operation {
    const char* name;
    QString code;
    bool filtersRefusals;  // only "code" "1" answers reach the caller
    std::function<void(Request::Success, Request::Failure)> call;
    QJsonObject expectedParams;
};

QList<Operation> operations()
{
    return {
        {"banner", "KRQM1070", true,
         [](auto s, auto f) { Request::getTopScrollViewImagesRequestSuccess(s, f); },
         json(R"({"plat": "2", "Imei": "A1B2C3D4-DEVICE", "version": "120"})")},
        {"push binding", "KRQM1045", true,
         [](auto s, auto f) { Request::bindingBaiduIdWithQomarIdRequestSuccess(s, f); },
         json(R"({"channelid": "3958617239540271834", "baiduuid": "812345678901234567",
                  "Imei": "A1B2C3D4-DEVICE", "version": "120"})")},
        {"school search", "KRQM3032", true,
         [](auto s, auto f) { Request::getSearchSchoolListWithKey(QStringLiteral("驾校"), 3, s, f); },
         json(R"({"data": "驾校", "pageSize": 10, "pageNumber": 3})")},
        {"reset code", "KRQM1031", true,
         [](auto s, auto f) { Request::getCodeForgetWithUserId(QStringLiteral("xueyuan01"), QStringLiteral("13800138000"), s, f); },
         json(R"({"uid": "xueyuan01", "receiveAddress": "13800138000"})")},
        {"new password", "KRQM1032", true,
         [](auto s, auto f) { Request::changePassWordWithUserId(QStringLiteral("xueyuan01"), QStringLiteral("n3w&p w+d"), s, f); },
         json(R"({"uid": "xueyuan01", "password": "n3w&p w+d"})")},
        {"exam complaints", "KRQM30130", false,
         [](auto s, auto f) { Request::getTestComplaintListWithUserId(QStringLiteral("xueyuan01"), s, f); },
         json(R"({"uid": "xueyuan01"})")},
        {"school complaints", "KRQM30135", false,
         [](auto s, auto f) { Request::getSchoolComplaintListWithUserId(QStringLiteral("xueyuan01"), s, f); },
         json(R"({"uid": "xueyuan01"})")},
        {"exam complaint", "KRQM3089", false,
         [](auto s, auto f) {
             Request::testComplaintListWithUserId(QStringLiteral("xueyuan01"), QStringLiteral("ks2015061001"),
                                                  QStringLiteral("张伟"), QStringLiteral("考场安排混乱"), s, f);
         },
         json(R"({"uid": "xueyuan01", "examid": "ks2015061001", "complaint_user": "张伟",
                  "complaint_desc": "考场安排混乱"})")},
        {"school complaint", "KRQM30125", false,
         [](auto s, auto f) {
             Request::schoolComplaintListWithUserId(QStringLiteral("xueyuan01"), QStringLiteral("370102001"),
                                                    QStringLiteral("济南阳光驾校"), QStringLiteral("张伟"),
                                                    QStringLiteral(" "), s, f);
         },
         json(R"({"uid": "xueyuan01", "schoolcode": "370102001", "schoolname": "济南阳光驾校",
                  "complaint_user": "张伟", "complaint_desc": " "})")},
    };
}

TEST_F(SharedRequestTest, EachOperationSendsItsParametersOnTheToolRoadAndHandsOverAnAcceptedAnswer)
{
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        const QJsonObject accepted{{"code", "1"}, {"msg", ""}, {"datas", QJsonArray{QJsonObject{{"id", op.code}}}}};
        answer(op.code, standin::Reply::json(accepted));
        QList<QJsonObject> heard;
        int failures = 0;
        op.call([&](const QJsonObject& answer) { heard << answer; }, [&](const QJsonObject&) { ++failures; });
        ASSERT_TRUE(waitForOutcome(op.code, [&] { return !heard.isEmpty(); }));

        const QList<standin::Request> sent = standin->requestsFor(op.code);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].method, QStringLiteral("POST"));
        EXPECT_FALSE(sent[0].direct) << "one slash before the code: " << sent[0].path.toStdString();
        EXPECT_EQ(sent[0].path, QStringLiteral("/9RkkkkWpTn6/") + op.code);
        ASSERT_TRUE(sent[0].envelopeValid);
        EXPECT_EQ(sent[0].envelope.value("datas").toArray().size(), 1);
        EXPECT_EQ(sent[0].params(), op.expectedParams)
            << QJsonDocument(sent[0].params()).toJson(QJsonDocument::Compact).toStdString();

        ASSERT_EQ(heard.size(), 1);
        EXPECT_EQ(heard[0], accepted) << "the caller gets the whole answer";
        EXPECT_EQ(failures, 0);
        EXPECT_TRUE(ProgressHUD::history().isEmpty()) << "no overlay of its own";
        ProgressHUD::clearHistory();
    }
}

TEST_F(SharedRequestTest, SearchPageNumbersTravelAsNumbers)
{
    for (int page : {0, 1, 12}) {
        standin->clearRequests();
        Request::getSearchSchoolListWithKey(QStringLiteral("阳光"), page, [](const QJsonObject&) {}, {});
        ASSERT_TRUE(ui::test::waitUntil([&] { return !standin->requestsFor("KRQM3032").isEmpty(); }));
        const standin::Request sent = standin->requestsFor("KRQM3032").first();
        const QString content = sent.formValue("content");
        EXPECT_TRUE(content.contains(QStringLiteral("\"pageNumber\":%1").arg(page))) << content.toStdString();
        EXPECT_TRUE(content.contains(QStringLiteral("\"pageSize\":10"))) << content.toStdString();
        EXPECT_TRUE(sent.params().value("pageNumber").isDouble());
        EXPECT_EQ(sent.params().value("pageNumber").toInt(), page);
    }
}

TEST_F(SharedRequestTest, SchoolSearchSendsTheSignedInUserFirst)
{
    auto user = std::make_unique<KTUserInfo>();
    user->setStr_uid(QStringLiteral("xueyuan01"));
    KTSingletonClass::shareSingletonClass()->setObj_UserInfo(std::move(user));

    Request::getSearchSchoolListWithKey(QStringLiteral("驾校"), 3, [](const QJsonObject&) {}, {});
    Request::getTopScrollViewImagesRequestSuccess([](const QJsonObject&) {}, {});
    ASSERT_TRUE(ui::test::waitUntil([&] {
        return !standin->requestsFor("KRQM3032").isEmpty() && !standin->requestsFor("KRQM1070").isEmpty();
    }));
    EXPECT_EQ(standin->requestsFor("KRQM3032").first().params(),
              json(R"({"uid": "xueyuan01", "data": "驾校", "pageSize": 10, "pageNumber": 3})"));
    // The banner request never carries the user.
    EXPECT_EQ(standin->requestsFor("KRQM1070").first().params(),
              json(R"({"plat": "2", "Imei": "A1B2C3D4-DEVICE", "version": "120"})"));
}

TEST_F(SharedRequestTest, PushBindingSendsTheSignedInUserAndTheStandinAcceptsIt)
{
    struct Case {
        const char* what;
        QString uid, channel, pushUser;
        QJsonObject expected;
    };
    const std::vector<Case> cases = {
        {"signed in", "xueyuan01", "3958617239540271834", "812345678901234567",
         json(R"({"uid": "xueyuan01", "channelid": "3958617239540271834", "baiduuid": "812345678901234567",
                  "Imei": "A1B2C3D4-DEVICE", "version": "120"})")},
        // Before the push service has answered, its identifiers are left out.
        {"no push identifiers yet", "xueyuan01", QString(), QString(),
         json(R"({"uid": "xueyuan01", "Imei": "A1B2C3D4-DEVICE", "version": "120"})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin->clearRequests();
        auto user = std::make_unique<KTUserInfo>();
        user->setStr_uid(c.uid);
        KTSingletonClass::shareSingletonClass()->setObj_UserInfo(std::move(user));
        QMSingleTool::sharedInstance()->setChannel_id(c.channel);
        QMSingleTool::sharedInstance()->setUser_id(c.pushUser);

        QList<QJsonObject> heard;
        Request::bindingBaiduIdWithQomarIdRequestSuccess([&](const QJsonObject& a) { heard << a; }, {});
        ASSERT_TRUE(waitForOutcome("KRQM1045", [&] { return !heard.isEmpty(); }));
        EXPECT_EQ(standin->requestsFor("KRQM1045").first().params(), c.expected);
        // The stand-in's own answer.
        ASSERT_EQ(heard.size(), 1);
        EXPECT_EQ(heard[0].value("code"), QJsonValue("1"));
        EXPECT_EQ(heard[0].value("msg"), QJsonValue("绑定成功"));
    }
}

TEST_F(SharedRequestTest, NullTextArgumentsAreLeftOutButEmptyTextsAreSent)
{
    KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic(QString());
    Request::getTopScrollViewImagesRequestSuccess([](const QJsonObject&) {}, {});
    Request::getCodeForgetWithUserId(QString(), QStringLiteral(""), [](const QJsonObject&) {}, {});
    ASSERT_TRUE(ui::test::waitUntil([&] {
        return !standin->requestsFor("KRQM1070").isEmpty() && !standin->requestsFor("KRQM1031").isEmpty();
    }));
    EXPECT_EQ(standin->requestsFor("KRQM1070").first().params(), json(R"({"plat": "2", "version": "120"})"));
    EXPECT_EQ(standin->requestsFor("KRQM1031").first().params(), json(R"({"receiveAddress": ""})"));
}

TEST_F(SharedRequestTest, RefusalsOfTheFilteredOperationsShowTheirMessageAndNeverReachTheCaller)
{
    const struct {
        const char* body;
        const char* shown;
    } refusals[] = {
        {R"({"code": "0", "msg": "暂无广告", "datas": []})", "暂无广告"},
        {R"({"code": "2", "msg": "验证码发送过于频繁"})", "验证码发送过于频繁"},
        {R"({"msg": "服务暂停"})", "服务暂停"},     // no "code" at all
        {R"({"code": 1, "msg": "格式错误"})", "格式错误"},  // a number is not the text "1"
        {R"({"code": "0"})", ""},                 // no message: an empty one
        {R"({"code": "0", "msg": 42})", ""},      // a message that is not a text: as on the direct road
    };
    for (const Operation& op : operations()) {
        if (!op.filtersRefusals)
            continue;
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(op.name) + " " + refusal.body);
            answer(op.code, standin::Reply::json(json(refusal.body)));
            standin->clearRequests();
            ProgressHUD::clearHistory();
            int heard = 0;
            int failures = 0;
            op.call([&](const QJsonObject&) { ++heard; }, [&](const QJsonObject&) { ++failures; });
            ASSERT_TRUE(waitForOutcome(op.code, [&] { return heard > 0; }));
            ui::test::processEvents();

            EXPECT_EQ(heard, 0);
            EXPECT_EQ(failures, 0);
            const QList<ProgressHUD::Event> shown = ProgressHUD::history();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].kind, ProgressHUD::Kind::Error);
            EXPECT_EQ(shown[0].text, QString::fromUtf8(refusal.shown));
        }
    }
}

TEST_F(SharedRequestTest, ComplaintOperationsHandOverEveryAnswerAsItCame)
{
    const QJsonObject refusal = json(R"({"code": "0", "msg": "查询失败", "datas": [{"id": "7"}]})");
    const QJsonObject noCode = json(R"({"msg": "未知"})");
    for (const Operation& op : operations()) {
        if (op.filtersRefusals)
            continue;
        for (const QJsonObject& given : {refusal, noCode}) {
            SCOPED_TRACE(op.name);
            answer(op.code, standin::Reply::json(given));
            standin->clearRequests();
            ProgressHUD::clearHistory();
            QList<QJsonObject> heard;
            op.call([&](const QJsonObject& a) { heard << a; }, {});
            ASSERT_TRUE(waitForOutcome(op.code, [&] { return !heard.isEmpty(); }));
            ASSERT_EQ(heard.size(), 1);
            EXPECT_EQ(heard[0], given);
            EXPECT_TRUE(ProgressHUD::history().isEmpty()) << "the screen decides what to show";
        }
    }
}

TEST_F(SharedRequestTest, TransportFailureShowsTheToolMessageAndRunsNoClosure)
{
    standin::Reply dropped;
    dropped.transport = standin::Reply::Transport::Close;
    standin::Reply servedAsJson = standin::Reply::json(json(R"({"code": "1", "datas": []})"));
    servedAsJson.contentType = "application/json";
    standin::Reply serverError = standin::Reply::json(json(R"({"code": "1"})"));
    serverError.status = 500;

    for (const Operation& op : operations()) {
        for (const standin::Reply& reply : {dropped, servedAsJson, serverError}) {
            SCOPED_TRACE(std::string(op.name) + " status " + std::to_string(reply.status));
            answer(op.code, reply);
            standin->clearRequests();
            ProgressHUD::clearHistory();
            int heard = 0;
            int failures = 0;
            op.call([&](const QJsonObject&) { ++heard; }, [&](const QJsonObject&) { ++failures; });
            ASSERT_TRUE(waitForOutcome(op.code, [&] { return heard > 0 || failures > 0; }));
            ui::test::processEvents();

            EXPECT_EQ(heard, 0);
            EXPECT_EQ(failures, 0);
            const QList<ProgressHUD::Event> shown = ProgressHUD::history();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].kind, ProgressHUD::Kind::Error);
            EXPECT_EQ(shown[0].text, QStringLiteral("网络连接超时，请检查网络连接"));
        }
    }
}

// The demo answers the stand-in serves for these codes read as the screens expect them (the
// school search answers from the demo schools: see the schools tests).
TEST_F(SharedRequestTest, DemoAnswersAreAcceptedAndCarryTheRecordFields)
{
    const struct {
        QString code;
        QStringList keys;
    } fixtures[] = {
        {"KRQM1031", {"msgcode"}},
        {"KRQM1040", {}},
        {"KRQM1060", {"smscode"}},
        {"KRQM1065", {}},
        {"KRQM30130", {"id", "complaint_desc", "complaint_time", "examgroundcode", "examgroundname", "kscx",
                       "ksrq", "studentname", "ykrq", "zt"}},
        {"KRQM30135", {"id", "content", "createtime", "schoolid", "schoolname", "status"}},
        {"KRQM1032", {}},
        {"KRQM3089", {}},
        {"KRQM30125", {}},
    };
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.code.toStdString());
        const standin::Reply reply = standin->fixtureReply(f.code);
        const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
        EXPECT_EQ(answer.value("code"), QJsonValue("1"));
        const QJsonArray records = answer.value("datas").toArray();
        EXPECT_TRUE(answer.value("datas").isArray());
        if (f.keys.isEmpty())
            continue;
        ASSERT_FALSE(records.isEmpty());
        for (const QJsonValue& record : records) {
            for (const QString& key : f.keys) {
                EXPECT_TRUE(record.toObject().value(key).isString()) << key.toStdString();
            }
        }
    }
    // The demo codes the README gives.
    EXPECT_EQ(QJsonDocument::fromJson(standin->fixtureReply("KRQM1031").body).object().value("datas")[0]["msgcode"],
              QJsonValue("246810"));
    EXPECT_EQ(QJsonDocument::fromJson(standin->fixtureReply("KRQM1060").body).object().value("datas")[0]["smscode"],
              QJsonValue("135790"));
}

}  // namespace
