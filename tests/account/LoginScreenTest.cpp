// The sign-in screen: input checks, the sign-in itself, remember-me, the keyboard on short
// screens, the return key and the ways out of the screen.
#include "AccountFixture.h"

#include "account/KTForgetViewController.h"
#include "core/RememberedLogin.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "platform/views/ImageView.h"
#include "platform/views/CustomAlertViewPrivate.h"

using namespace account_test;
using ui::test::processEvents;

namespace {

class LoginScreenTest : public AccountTest {};

TEST_F(LoginScreenTest, LooksLikeASignInScreen)
{
    KTLoginViewController* login = presentLogin();
    ASSERT_NE(login, nullptr);
    ui::test::screenshot(window(), QStringLiteral("account_login"));
    ASSERT_NE(login->uidField(), nullptr);
    ASSERT_NE(login->passwordField(), nullptr);
    EXPECT_TRUE(login->passwordField()->isSecureTextEntry());
    ASSERT_NE(login->checkMark(), nullptr);
    EXPECT_FALSE(login->checkMark()->image().isNull());
    EXPECT_FALSE(login->checkMark()->highlightedImage().isNull());
    EXPECT_FALSE(login->checkMark()->isHighlighted());
    EXPECT_FALSE(login->bol_Remember());
}

TEST_F(LoginScreenTest, InputChecksStopAtTheFirstEmptyFieldAndMakeItActive)
{
    KTLoginViewController* login = presentLogin();
    ASSERT_NE(login, nullptr);
    ui::TextField* uid = login->uidField();
    ui::TextField* password = login->passwordField();
    const struct {
        const char* uid;
        const char* password;
        const char* error;
        ui::TextField* active;
    } cases[] = {
        {"", "", "请输入您的用户名", uid},
        {"", "secret", "请输入您的用户名", uid},
        {"xueyuan01", "", "请输入您的密码", password},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("uid '") + c.uid + "' password '" + c.password + "'");
        login->view()->endEditing();
        uid->setText(QString::fromUtf8(c.uid));
        password->setText(QString::fromUtf8(c.password));
        ui::ProgressHUD::clearHistory();
        ui::test::tapTag(login->view(), KTLoginViewController::kTagLogin);
        EXPECT_EQ(ui::test::lastOverlayError(), QString::fromUtf8(c.error));
        EXPECT_EQ(ui::Keyboard::firstResponder(), c.active);
        EXPECT_FALSE(requestStarted()) << "a request went out despite the missing input";
    }
    processEvents();
    EXPECT_TRUE(standin->requestsFor(QStringLiteral("KRQM1025")).isEmpty());
}

TEST_F(LoginScreenTest, SignsInWithTheTextsAsTypedAndClosesTheStack)
{
    KTLoginViewController* login = presentLogin();
    ASSERT_NE(login, nullptr);
    // Blanks are characters like any other: nothing is trimmed.
    type(login->uidField(), QStringLiteral(" "));
    type(login->passwordField(), QStringLiteral(" 密 码 "));
    ASSERT_TRUE(ui::Keyboard::isVisible());

    ui::test::tapTag(login->view(), KTLoginViewController::kTagLogin);
    EXPECT_FALSE(ui::Keyboard::isVisible()) << "editing did not end before the sign-in";
    ASSERT_TRUE(waitForAnswer(QStringLiteral("KRQM1025")));

    const QJsonObject sent = standin->requestsFor(QStringLiteral("KRQM1025")).first().params();
    EXPECT_EQ(sent.value(QStringLiteral("uid")).toString(), QStringLiteral(" "));
    EXPECT_EQ(sent.value(QStringLiteral("password")).toString(), QStringLiteral(" 密 码 "));
    EXPECT_TRUE(KTSingletonClass::shareSingletonClass()->isLogin());
    EXPECT_FALSE(loginStackShown()) << "the sign-in stack stays after signing in";
    // Signing in leaves the remember-me switch alone.
    EXPECT_FALSE(RememberedLogin::isRememberOn());
}

TEST_F(LoginScreenTest, RefusedSignInKeepsTheScreenAndItsInput)
{
    // Another code, or the accepted code with no user record in the answer, or with a record
    // that names no user: all are refusals.
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"code 0", R"({"code":"0","msg":"用户名或密码错误","datas":[]})"},
        {"code 1, datas empty", R"({"code":"1","msg":"用户名或密码错误","datas":[]})"},
        {"code 1, datas a text", R"({"code":"1","msg":"用户名或密码错误","datas":"xueyuan01"})"},
        {"code 1, datas null", R"({"code":"1","msg":"用户名或密码错误","datas":null})"},
        {"code 1, a record without uid",
         R"({"code":"1","msg":"用户名或密码错误","datas":[{"username":"xueyuan01","name":"李明","userapps":[]}]})"},
        {"code 1, a record with an empty uid",
         R"({"code":"1","msg":"用户名或密码错误","datas":[{"uid":"","username":"xueyuan01","name":"李明"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standin->clearRequests();
        standin->setHandler(QStringLiteral("KRQM1025"), [body = c.body](const standin::Request&) {
            standin::Reply reply;
            reply.body = body;
            return reply;
        });
        KTLoginViewController* login = presentLogin();
        ASSERT_NE(login, nullptr);
        type(login->uidField(), QStringLiteral("xueyuan01"));
        type(login->passwordField(), QStringLiteral("wrong"));
        ui::test::tapTag(login->view(), KTLoginViewController::kTagLogin);
        ASSERT_TRUE(waitForAnswer(QStringLiteral("KRQM1025")));

        ui::AlertView* alert = ui::test::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
        EXPECT_EQ(alert->message(), QStringLiteral("用户名或密码错误"));
        ui::test::pressAlertButton(QStringLiteral("确定"));

        EXPECT_TRUE(loginStackShown());
        EXPECT_EQ(nav->topViewController(), login);
        EXPECT_EQ(login->uidField()->text(), QStringLiteral("xueyuan01"));
        EXPECT_EQ(login->passwordField()->text(), QStringLiteral("wrong"));
        EXPECT_FALSE(KTSingletonClass::shareSingletonClass()->isLogin());
        EXPECT_TRUE(RememberedLogin::rememberedUid().isNull());
        EXPECT_TRUE(QMBaseTool::currentUserInfo()->uid().isNull());
        EXPECT_FALSE(QFile::exists(QMBaseTool::archivePath()));
    }
}

// Opening the screen shows the remembered sign-in only when remember-me is on; the switch is
// written out at every tap, and the screen's own flag only follows taps.
TEST_F(LoginScreenTest, RememberMeFillsTheFormAndEveryTapIsWrittenOutAtOnce)
{
    for (const bool rememberOn : {true, false}) {
        SCOPED_TRACE(rememberOn ? "remember-me on" : "remember-me off");
        RememberedLogin::remember(QStringLiteral("xueyuan01"), QStringLiteral("pass 01"));
        RememberedLogin::setRememberOn(rememberOn);
        ui::UserDefaults::standard().synchronize();

        KTLoginViewController* login = presentLogin();
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->uidField()->text(), rememberOn ? QStringLiteral("xueyuan01") : QString());
        EXPECT_EQ(login->passwordField()->text(), rememberOn ? QStringLiteral("pass 01") : QString());
        EXPECT_EQ(login->checkMark()->isHighlighted(), rememberOn);
        EXPECT_FALSE(login->bol_Remember()) << "the screen's flag is set before any tap";
        if (rememberOn)
            ui::test::screenshot(window(), QStringLiteral("account_login_remembered"));

        for (int tap = 1; tap <= 2; ++tap) {
            SCOPED_TRACE("tap " + std::to_string(tap));
            const bool expected = tap == 1 ? !rememberOn : rememberOn;
            ui::test::tapTag(login->view(), KTLoginViewController::kTagRemember);
            EXPECT_EQ(login->checkMark()->isHighlighted(), expected);
            EXPECT_EQ(login->bol_Remember(), expected);
            const QJsonValue onDisk = defaultsOnDisk().value(QStringLiteral("kHaveSaveKey"));
            ASSERT_TRUE(onDisk.isBool()) << "the switch was not written out";
            EXPECT_EQ(onDisk.toBool(), expected);
        }
        login->dismissViewController(false);
        processEvents();
    }
}

// The form moves up while the keyboard is shown on a short screen only; the bottom view is at
// the foot of every screen.
TEST_F(LoginScreenTest, FormMovesOutOfTheKeyboardsWayOnShortScreensOnly)
{
    const struct {
        float height;
        float topWithKeyboard;
    } cases[] = {{480, 0}, {568, 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE("screen height " + std::to_string(int(c.height)));
        useScreenHeight(c.height);
        KTLoginViewController* login = presentLogin();
        ASSERT_NE(login, nullptr);
        ui::View* form = login->ctrl_Middle();
        ASSERT_NE(form, nullptr);
        const ui::Rect start = form->frame();
        EXPECT_FLOAT_EQ(start.y, 65);
        const ui::Rect bottom = login->view_Bottom()->frame();
        EXPECT_FLOAT_EQ(bottom.y + bottom.height, c.height);

        type(login->uidField(), QStringLiteral("x"));
        ASSERT_TRUE(ui::Keyboard::isVisible());
        EXPECT_FLOAT_EQ(form->frame().y, c.topWithKeyboard);
        ui::test::settleKeyboard();
        ui::test::screenshot(window(), QStringLiteral("account_login_keyboard_%1").arg(int(c.height)));
        EXPECT_EQ(form->frame().x, start.x);
        EXPECT_EQ(form->frame().width, start.width);
        EXPECT_EQ(form->frame().height, start.height);

        // Moving on to the password keeps the keyboard up and the form where it is.
        pressReturn(login->uidField());
        EXPECT_TRUE(login->passwordField()->isFirstResponder());
        EXPECT_FLOAT_EQ(form->frame().y, c.topWithKeyboard);

        // A tap on an empty place above the keyboard closes it.
        ui::test::tapAt(window(), ui::Point{10, form->frame().y + 30});
        EXPECT_FALSE(ui::Keyboard::isVisible());
        EXPECT_FLOAT_EQ(form->frame().y, 65);
        ui::test::advance(300);
        EXPECT_FLOAT_EQ(form->frame().y, 65);

        login->dismissViewController(false);
        processEvents();
    }
}

TEST_F(LoginScreenTest, ReturnKeyGoesFromUserIdToPasswordThenClosesTheKeyboard)
{
    KTLoginViewController* login = presentLogin();
    ASSERT_NE(login, nullptr);
    type(login->uidField(), QStringLiteral("xueyuan01"));
    pressReturn(login->uidField());
    EXPECT_TRUE(login->passwordField()->isFirstResponder());
    EXPECT_TRUE(ui::Keyboard::isVisible());
    pressReturn(login->passwordField());
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
    EXPECT_FALSE(ui::Keyboard::isVisible());
    processEvents();
    EXPECT_TRUE(standin->requests().isEmpty()) << "the return key signed in";
}

TEST_F(LoginScreenTest, CloseButtonAndTheWaysToRegistrationAndPasswordReset)
{
    KTLoginViewController* login = presentLogin();
    ASSERT_NE(login, nullptr);

    ui::test::tapButton(login->view(), QStringLiteral("忘记密码？"));
    auto* forget = qobject_cast<KTForgetViewController*>(nav->topViewController());
    ASSERT_NE(forget, nullptr);
    EXPECT_EQ(forget->title(), QStringLiteral("找回密码"));
    ui::test::tapTag(forget->view(), KTForgetViewController::kTagBack);
    EXPECT_EQ(nav->topViewController(), login);

    ui::test::tapButton(login->view(), QStringLiteral("立即注册"));
    EXPECT_NE(qobject_cast<KTRegistViewController*>(nav->topViewController()), nullptr);
    ASSERT_EQ(ui::CustomAlertViewPrivate::visibleAlerts().size(), 1);
    ui::test::pressAlertButton(QStringLiteral("拒绝"));
    processEvents();
    EXPECT_EQ(nav->topViewController(), login);

    ui::test::tapTag(login->view(), KTLoginViewController::kTagClose);
    processEvents();
    EXPECT_FALSE(loginStackShown());
    EXPECT_TRUE(standin->requests().isEmpty());
}

}  // namespace
