// Signing in: what is sent, what the session, the remembered credentials and the archived
// user record hold afterwards, and what a refusal or a failure leaves alone.
#include "SessionFixture.h"

#include "core/KTB_UserModel.h"
#include "core/RememberedLogin.h"
#include "core/KTUserInfo.h"
#include "core/QMUserModel.h"
#include "core/ServiceRequest.h"
#include "platform/views/AlertView.h"
#include "platform/data/FileSystem.h"
#include "platform/views/ProgressHUD.h"
#include "platform/data/UserDefaults.h"

#include <QFile>
#include <QJsonDocument>
#include <functional>
#include <type_traits>
#include <QStringList>

using namespace session_test;

namespace {

QJsonObject userRecord(const QString& uid, const QString& username)
{
    return QJsonObject{
        {"uid", uid},
        {"username", username},
        {"name", "李明"},
        {"sex", "男"},
        {"phone", "13800138000"},
        {"email", "liming@example.com"},
        {"icard", "330106199901011234"},
        {"pwd", ""},
        {"moreschool", "0"},
        {"userapps", QJsonArray{QJsonObject{{"appcode", "app01_nm"},
                                            {"schoolcode", "JX0571001"},
                                            {"schoolname", "杭州顺通驾校"}}}},
    };
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString defaultsPath()
{
    return ui::UserDefaults::standard().filePath();
}

// Collects everything the program logs while it lives.
class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { lines() << message; }
    QtMessageHandler previous_ = nullptr;
};

}  // namespace

TEST_F(SessionTest, SignInSendsTheRequestAndFillsSessionDefaultsSecretsAndArchive)
{
    KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic("device-0042");
    QJsonObject record = userRecord("xueyuan01", "学员一号");
    record.insert("pwd", "answer-pwd");
    answerSignIn(record);

    LogCapture::lines().clear();
    LogCapture capture;
    // Remember-me off: the typed id and password are remembered all the same.
    EXPECT_EQ(signIn("typed-uid", "s3cret-密码", /*save=*/false), 1);

    const auto requests = standin->requestsFor("KRQM1025");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].direct) << requests[0].path.toStdString();
    const QJsonObject params = requests[0].params();
    EXPECT_EQ(params, (QJsonObject{{"uid", "typed-uid"},
                                   {"password", "s3cret-密码"},
                                   {"version", KTSingletonClass::versionText()},
                                   {"imei", "device-0042"}}));

    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(ui::test::topAlert(), nullptr);

    // Remembered: the values sent, not those of the answer; the switch is left alone.
    EXPECT_EQ(RememberedLogin::rememberedUid(), "typed-uid");
    EXPECT_EQ(RememberedLogin::rememberedPassword(), "s3cret-密码");
    EXPECT_EQ(secrets->secretForKey("kPwdSaveKey"), "s3cret-密码");
    EXPECT_TRUE(ui::UserDefaults::standard().objectForKey("kHaveSaveKey").isUndefined());
    EXPECT_TRUE(ui::UserDefaults::standard().objectForKey("kPwdSaveKey").isUndefined());
    ui::UserDefaults::standard().synchronize();
    EXPECT_FALSE(fileBytes(defaultsPath()).contains("s3cret")) << "password in the defaults file";

    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    EXPECT_TRUE(session->isLogin());
    auto info = session->obj_UserInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->str_uid(), "xueyuan01");
    EXPECT_EQ(info->str_username(), "学员一号");
    EXPECT_EQ(info->str_name(), "李明");
    EXPECT_EQ(info->str_sex(), "男");
    EXPECT_EQ(info->str_phone(), "13800138000");
    EXPECT_EQ(info->str_email(), "liming@example.com");
    EXPECT_EQ(info->str_icard(), "330106199901011234");
    EXPECT_EQ(info->str_pwd(), "answer-pwd");
    EXPECT_FALSE(info->bol_moreschool());
    EXPECT_EQ(session->currentUid(), "xueyuan01");
    EXPECT_EQ(session->currentSchoolCode(), "JX0571001");

    const auto user = QMBaseTool::currentUserInfo();
    EXPECT_EQ(user->uid(), "xueyuan01");
    EXPECT_EQ(user->username(), "学员一号");
    EXPECT_TRUE(user->hasLogin());
    const QByteArray archive = fileBytes(QMBaseTool::archivePath());
    EXPECT_TRUE(archive.contains("xueyuan01"));
    EXPECT_FALSE(archive.contains("answer-pwd")) << "password in user.data";
    EXPECT_FALSE(archive.contains("s3cret")) << "password in user.data";

    for (const QString& line : LogCapture::lines())
        EXPECT_FALSE(line.contains("s3cret")) << "password logged: " << line.toStdString();
}

TEST_F(SessionTest, MoreschoolIsReadAsAFlag)
{
    struct Case {
        const char* name;
        QJsonValue value;  // undefined: no key
        bool expected;
    };
    const Case cases[] = {
        {"text 1", "1", true},
        {"text true", "true", true},
        {"text Y", "Y", true},
        {"blanks, sign, zeros", " +007", true},
        {"JSON true", true, true},
        {"number 2", 2, true},
        {"text 0", "0", false},
        {"text false", "false", false},
        {"empty text", "", false},
        {"text abc", "abc", false},
        {"JSON false", false, false},
        {"number 0", 0, false},
        {"null", QJsonValue(QJsonValue::Null), false},
        {"missing", QJsonValue(QJsonValue::Undefined), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject record = userRecord("u1", "n1");
        record.remove("moreschool");
        if (!c.value.isUndefined())
            record.insert("moreschool", c.value);
        answerSignIn(record);
        ASSERT_EQ(signIn("u1", "p1"), 1);
        ASSERT_NE(KTSingletonClass::shareSingletonClass()->obj_UserInfo(), nullptr);
        EXPECT_EQ(KTSingletonClass::shareSingletonClass()->obj_UserInfo()->bol_moreschool(), c.expected);
    }
}

TEST_F(SessionTest, SchoolApplicationsKeepTheAnswersOrderAndTheFirstGivesTheSchool)
{
    QJsonObject record = userRecord("coach7", "王教练");
    record.insert("userapps", QJsonArray{
                                  QJsonObject{{"appcode", "app02_nm"}, {"appname", "教练端"}, {"auth", "2"},
                                              {"durl", "d"}, {"recordcode", "R2"}, {"schoolcode", "S-B"},
                                              {"schoolname", "第二驾校"}, {"syscode", "SYS2"},
                                              {"usercode", "U2"}, {"weburl", "http://w/2"}},
                                  QJsonObject{{"appcode", "app01_nm"}, {"schoolcode", "S-A"},
                                              {"schoolname", QJsonValue::Null}},
                              });
    answerSignIn(record);
    ASSERT_EQ(signIn("coach7", "pw"), 1);

    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    const auto apps = session->obj_UserInfo()->arr_userapps();
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps[0]->str_appcode(), "app02_nm");
    EXPECT_EQ(apps[0]->str_appname(), "教练端");
    EXPECT_EQ(apps[0]->str_auth(), "2");
    EXPECT_EQ(apps[0]->str_durl(), "d");
    EXPECT_EQ(apps[0]->str_recordcode(), "R2");
    EXPECT_EQ(apps[0]->str_schoolname(), "第二驾校");
    EXPECT_EQ(apps[0]->str_syscode(), "SYS2");
    EXPECT_EQ(apps[0]->str_usercode(), "U2");
    EXPECT_EQ(apps[0]->str_weburl(), "http://w/2");
    EXPECT_EQ(apps[1]->str_appcode(), "app01_nm");
    EXPECT_EQ(apps[1]->str_schoolcode(), "S-A");
    // A null or missing key leaves its text absent, not an empty text.
    EXPECT_TRUE(apps[1]->str_schoolname().isNull());
    EXPECT_TRUE(apps[1]->str_weburl().isNull());
    EXPECT_EQ(session->currentSchoolCode(), "S-B");
}

// The application code is where the screens read the role from, and where the binding
// writes it.
TEST(SchoolApplication, TheApplicationCodeTellsTheRole)
{
    using Role = KTB_UserModel::Role;
    const struct {
        QJsonValue code;
        Role role;
    } cases[] = {
        {"app01_nm", Role::Learner}, {"app02_nm", Role::Coach}, {"app03_nm", Role::Other},
        {"APP01_NM", Role::Other},   {" app01_nm", Role::Other}, {"", Role::Other},
        {QJsonValue::Null, Role::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toString().toStdString());
        EXPECT_EQ(KTB_UserModel::withAnswer(QJsonObject{{"appcode", c.code}})->role(), c.role);
    }
    KTB_UserModel app;
    app.setRole(Role::Coach);
    EXPECT_EQ(app.str_appcode(), "app02_nm");
    app.setRole(Role::Learner);
    EXPECT_EQ(app.str_appcode(), "app01_nm");
    EXPECT_EQ(app.role(), Role::Learner);
}

TEST_F(SessionTest, AnAcceptedUserRecordOfAnyShapeSignsIn)
{
    // The record is there: its fields of the wrong kind read as absent, the user is signed in.
    standin::Reply reply;
    reply.body = R"({"code":"1","datas":[{"uid":"u","userapps":{"appcode":"app01_nm"}}]})";
    answerSignIn(reply);
    EXPECT_EQ(signIn("u", "p"), 1);
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    EXPECT_TRUE(session->isLogin());
    ASSERT_NE(session->obj_UserInfo(), nullptr);
    EXPECT_TRUE(session->obj_UserInfo()->arr_userapps().isEmpty());
    EXPECT_TRUE(session->currentSchoolCode().isNull());
    EXPECT_EQ(QMBaseTool::currentUserInfo()->uid(), "u");
}

TEST_F(SessionTest, BeforeAnySignInTheSessionHasNoUserAndRequestsLeaveTheUidOut)
{
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    EXPECT_EQ(session->obj_UserInfo(), nullptr);
    EXPECT_FALSE(session->isLogin());

    // A screen's request built from the session, before anyone signed in and after sign-out
    // (a new empty user).
    auto sendFromSession = [&](const QString& code) {
        QJsonObject params;
        KTSingletonClass::insertParam(params, "uid", session->currentUid());
        KTSingletonClass::insertParam(params, "schoolcode", session->currentSchoolCode());
        KTSingletonClass::insertParam(params, "page", "1");
        standin->setHandler(code, [](const standin::Request&) { return standin::Reply::answer("1", ""); });
        bool answered = false;
        ServiceRequest::send(code, params, ServiceRequest::kAlertTag, nullptr, nullptr,
                             [&answered](const QJsonObject&) { answered = true; });
        EXPECT_TRUE(ui::test::waitUntil([&] { return answered; }));
        return standin->requestsFor(code).value(0).params();
    };
    EXPECT_EQ(sendFromSession("KRQM3085"), (QJsonObject{{"page", "1"}}));
    session->setObj_UserInfo(std::make_unique<KTUserInfo>());
    EXPECT_EQ(sendFromSession("KRQM3070"), (QJsonObject{{"page", "1"}}));

    // Signing in without a device identifier leaves "imei" out as well.
    answerSignIn(userRecord("u", "n"));
    signIn("u", "p");
    EXPECT_FALSE(standin->requestsFor("KRQM1025").value(0).params().contains("imei"));
}

// What a request made for the signed-in user starts from: each parameter the session has no
// value for is left out, never sent empty; another school's code replaces the user's own.
TEST_F(SessionTest, TheSignedInParametersAreWhatTheSessionHas)
{
    KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    const struct {
        const char* name;
        std::function<void()> arrange;
        QJsonObject own;  // signedInParams
    } cases[] = {
        {"nobody signed in", [] {}, {}},
        {"a user without a school application",
         [session] { session->setObj_UserInfo(KTUserInfo::withAnswer(QJsonObject{{"uid", "u7"}})); },
         {{"uid", "u7"}}},
        {"a user of two schools",
         [session] {
             session->setObj_UserInfo(KTUserInfo::withAnswer(QJsonObject{
                 {"uid", "u7"},
                 {"userapps", QJsonArray{QJsonObject{{"schoolcode", "S-B"}}, QJsonObject{{"schoolcode", "S-A"}}}}}));
         },
         {{"uid", "u7"}, {"schoolcode", "S-B"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(KTSingletonClass::signedInParams(), c.own);

        QJsonObject paged = c.own;
        paged.insert("page", "3");
        EXPECT_EQ(KTSingletonClass::signedInPageParams(3), paged);

        QJsonObject other = c.own;
        other.insert("schoolcode", "S-X");
        EXPECT_EQ(KTSingletonClass::signedInParamsForSchool("S-X"), other);
        other.remove("schoolcode");
        EXPECT_EQ(KTSingletonClass::signedInParamsForSchool(QString()), other);
    }
}

TEST_F(SessionTest, TheOneSessionIsSharedEverywhere)
{
    KTSingletonClass* first = KTSingletonClass::shareSingletonClass();
    first->setIndex_Star(3);
    EXPECT_EQ(KTSingletonClass::shareSingletonClass(), first);
    EXPECT_EQ(KTSingletonClass::shareSingletonClass()->index_Star(), 3);
    static_assert(!std::is_default_constructible_v<KTSingletonClass>);
    static_assert(!std::is_copy_constructible_v<KTSingletonClass>);
}

// What a refused or failed sign-in must leave exactly as it was.
struct SessionSnapshot {
    std::shared_ptr<KTUserInfo> info;
    QString uid;
    QString username;
    bool isLogin;
    QJsonObject defaults;
    QString password;
    QByteArray archive;
    std::shared_ptr<QMUserModel> record;
};

TEST_F(SessionTest, ARefusedOrFailedSignInChangesNothingAndRunsNoClosure)
{
    // Refusals: another code, and an accepted code whose answer holds no user record (which
    // signs nobody in, so it is refused the same way).
    const struct {
        const char* name;
        QByteArray body;  // empty: the request fails
        QString message;
    } cases[] = {
        {"refused", R"({"code":"0","msg":"密码错误","datas":[]})", "密码错误"},
        {"accepted, datas empty", R"({"code":"1","msg":"登录成功","datas":[]})", "登录成功"},
        {"accepted, no datas", R"({"code":"1"})", ""},
        {"accepted, datas a text", R"({"code":"1","msg":"x","datas":"x"})", "x"},
        {"accepted, datas null", R"({"code":"1","msg":"","datas":null})", ""},
        {"accepted, first record null", R"({"code":"1","datas":[null,{"uid":"other-user"}]})", ""},
        {"accepted, first record a text", R"({"code":"1","datas":["other-user"]})", ""},
        {"failed", QByteArray(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool fails = c.body.isEmpty();
        standin->clearHandlers();
        standin->clearRequests();
        ServiceConfig::setBaseURL(standin->baseUrl());
        answerSignIn(userRecord("first-user", "第一个"));
        ASSERT_EQ(signIn("first-user", "first-pw"), 1);
        RememberedLogin::setRememberOn(true);
        ui::UserDefaults::standard().synchronize();

        KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
        const SessionSnapshot before{session->obj_UserInfo(),
                                     session->obj_UserInfo()->str_uid(),
                                     session->obj_UserInfo()->str_username(),
                                     session->isLogin(),
                                     QJsonDocument::fromJson(fileBytes(defaultsPath())).object(),
                                     secrets->secretForKey("kPwdSaveKey"),
                                     fileBytes(QMBaseTool::archivePath()),
                                     QMBaseTool::currentUserInfo()};

        int finished = 0;
        if (!fails) {
            standin::Reply reply;
            reply.body = c.body;
            answerSignIn(reply);
            finished = signIn("other-user", "wrong-pw");
            ui::AlertView* alert = ui::test::topAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), "温馨提示");
            EXPECT_EQ(alert->message(), c.message);
            EXPECT_EQ(alert->buttonTitles(), QStringList{"确定"});
            EXPECT_EQ(alert->tag(), 19951023);
            ui::test::pressAlertButton("确定");
            EXPECT_EQ(ui::test::topAlert(), nullptr);
        } else {
            ServiceConfig::setBaseURL(QString("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
            KTSingletonClass::sendLoginWithUid("other-user", "wrong-pw", true, [&finished] { ++finished; });
            ASSERT_TRUE(ui::test::waitUntil(
                [] { return ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::Error; }));
            EXPECT_EQ(ui::ProgressHUD::currentText(), "获取信息失败，请检查网络");
            EXPECT_EQ(ui::test::topAlert(), nullptr);
        }

        EXPECT_EQ(finished, 0);
        EXPECT_EQ(session->obj_UserInfo(), before.info);
        EXPECT_EQ(session->obj_UserInfo()->str_uid(), before.uid);
        EXPECT_EQ(session->obj_UserInfo()->str_username(), before.username);
        EXPECT_EQ(session->isLogin(), before.isLogin);
        ui::UserDefaults::standard().synchronize();
        EXPECT_EQ(QJsonDocument::fromJson(fileBytes(defaultsPath())).object(), before.defaults);
        EXPECT_EQ(secrets->secretForKey("kPwdSaveKey"), before.password);
        EXPECT_EQ(fileBytes(QMBaseTool::archivePath()), before.archive);
        EXPECT_EQ(QMBaseTool::currentUserInfo(), before.record);
        ui::ProgressHUD::dismiss();
    }
}

TEST_F(SessionTest, ASecondAccountKeepsNothingOfTheFirstButTheDevicesBannerAndPushIds)
{
    // The device's banner answer and push binding, from before any sign-in.
    auto device = QMBaseTool::currentUserInfo();
    const QJsonObject banners{{"code", "1"}, {"datas", QJsonArray{QJsonObject{{"img", "a.png"}}}}};
    device->setImagesJson(banners);
    device->setAppid("app-1");
    device->setChannel_id("chan-1");
    device->setUser_id("push-user-1");
    QMBaseTool::saveUserInfo(device);

    answerSignIn(userRecord("first-user", "第一个"));
    ASSERT_EQ(signIn("first-user", "pw1"), 1);

    // The second account's answer lacks most keys.
    answerSignIn(QJsonObject{{"uid", "second-user"}});
    ASSERT_EQ(signIn("second-user", "pw2"), 1);

    const auto user = QMBaseTool::currentUserInfo();
    EXPECT_EQ(user->uid(), "second-user");
    EXPECT_TRUE(user->username().isNull());
    EXPECT_TRUE(user->name().isNull());
    EXPECT_TRUE(user->phone().isNull());
    EXPECT_TRUE(user->email().isNull());
    EXPECT_TRUE(user->icard().isNull());
    EXPECT_TRUE(user->sex().isNull());
    EXPECT_TRUE(user->moreschool().isUndefined());
    EXPECT_TRUE(user->hasLogin());
    EXPECT_EQ(user->imagesJson(), QJsonValue(banners));
    EXPECT_EQ(user->appid(), "app-1");
    EXPECT_EQ(user->channel_id(), "chan-1");
    EXPECT_EQ(user->user_id(), "push-user-1");

    const QByteArray archive = fileBytes(QMBaseTool::archivePath());
    EXPECT_FALSE(archive.contains("first-user"));
    EXPECT_FALSE(archive.contains("liming@example.com"));

    // The session's user is a new record as well.
    auto info = KTSingletonClass::shareSingletonClass()->obj_UserInfo();
    EXPECT_EQ(info->str_uid(), "second-user");
    EXPECT_TRUE(info->str_username().isNull());
    EXPECT_TRUE(info->arr_userapps().isEmpty());
    EXPECT_EQ(RememberedLogin::rememberedUid(), "second-user");
    EXPECT_EQ(RememberedLogin::rememberedPassword(), "pw2");
}
