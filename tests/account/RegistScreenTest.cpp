// The registration screen: the disclaimer, the input checks, registering, what is
// remembered, and the sign-in with the new account.
#include "AccountFixture.h"

#include "core/RememberedLogin.h"
#include "platform/lists/ScrollView.h"
#include "platform/views/CustomAlertViewPrivate.h"

using namespace account_test;
using ui::test::processEvents;

namespace {

class RegistScreenTest : public AccountTest {
protected:
    // The registration form, with the disclaimer accepted.
    KTRegistViewController* openForm()
    {
        KTRegistViewController* regist = openRegistration();
        if (!regist)
            return nullptr;
        ui::CustomAlertView* disclaimer = regist->disclaimerView();
        EXPECT_NE(disclaimer, nullptr);
        if (!disclaimer)
            return nullptr;
        ui::test::pressAlertButton(QStringLiteral("同意"));
        return regist;
    }

    void fillForm(KTRegistViewController* regist, const QString& account, const QString& email,
                  const QString& password, const QString& again)
    {
        const std::pair<int, QString> texts[] = {
            {KTRegistViewController::kTagAccountField, account},
            {KTRegistViewController::kTagEmailField, email},
            {KTRegistViewController::kTagPasswordField, password},
            {KTRegistViewController::kTagPasswordAgainField, again},
        };
        for (const auto& [tag, text] : texts) {
            ui::TextField* field = regist->fieldWithTag(tag);
            ASSERT_NE(field, nullptr) << "no field " << tag;
            if (text.isEmpty())
                field->setText(QString());
            else
                type(field, text);
        }
    }

    void answerRegistration(const standin::Reply& reply)
    {
        standin->setHandler(QStringLiteral("KRQM1020"), [reply](const standin::Request&) { return reply; });
    }
};

TEST_F(RegistScreenTest, DisclaimerComesFirstAndScrollsInsideTheWindow)
{
    KTRegistViewController* regist = openRegistration();
    ASSERT_NE(regist, nullptr);
    ui::CustomAlertView* disclaimer = regist->disclaimerView();
    ASSERT_NE(disclaimer, nullptr);
    ui::test::screenshot(window(), QStringLiteral("account_regist_disclaimer"));

    const QString text = KTRegistViewController::disclaimerText();
    ASSERT_FALSE(text.isEmpty()) << "the disclaimer text is not among the resources";
    EXPECT_EQ(disclaimer->title(), QStringLiteral("免责协议"));
    EXPECT_EQ(disclaimer->message(), text);
    // The operator's text: 22 lines, 1,445 characters with the line breaks.
    EXPECT_EQ(text.count(QLatin1Char('\n')) + 1, 22);
    EXPECT_EQ(text.size(), 1445);
    EXPECT_EQ(disclaimer->buttonTitles(), (QStringList{QStringLiteral("同意"), QStringLiteral("拒绝")}));
    EXPECT_EQ(disclaimer->parentWidget(), window());

    // The long text scrolls inside a dialog that fits on the screen.
    ui::ScrollView* scroll = ui::CustomAlertViewPrivate::messageScrollView(disclaimer);
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->contentSize().height, scroll->frame().height);
    const ui::Rect dialog = ui::CustomAlertViewPrivate::dialogView(disclaimer)->frame();
    EXPECT_GE(dialog.y, 0);
    EXPECT_LE(dialog.y + dialog.height, ui::Screen::main().bounds().height);

    // The form below takes no touch while the disclaimer is up.
    ui::test::tapTag(regist->view(), KTRegistViewController::kTagRegister);
    EXPECT_TRUE(ui::ProgressHUD::history().isEmpty());

    ui::test::pressAlertButton(QStringLiteral("同意"));
    processEvents();
    EXPECT_TRUE(ui::CustomAlertViewPrivate::visibleAlerts().isEmpty());
    EXPECT_EQ(nav->topViewController(), regist);
    ui::test::screenshot(window(), QStringLiteral("account_regist_form"));
    ui::test::screenshotWithKeyboard(window(), regist->view(), QStringLiteral("account_regist_keyboard"));
    EXPECT_TRUE(standin->requests().isEmpty());
}

TEST_F(RegistScreenTest, RefusingTheDisclaimerGoesBackWithoutARequest)
{
    KTRegistViewController* regist = openRegistration();
    ASSERT_NE(regist, nullptr);
    ui::test::pressAlertButton(QStringLiteral("拒绝"));
    processEvents();
    EXPECT_TRUE(ui::CustomAlertViewPrivate::visibleAlerts().isEmpty());
    EXPECT_NE(qobject_cast<KTLoginViewController*>(nav->topViewController()), nullptr);
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_FALSE(requestStarted());
    EXPECT_TRUE(standin->requests().isEmpty());
}

TEST_F(RegistScreenTest, InputChecksInOrderMakeTheNamedFieldActive)
{
    KTRegistViewController* regist = openForm();
    ASSERT_NE(regist, nullptr);
    const int account = KTRegistViewController::kTagAccountField;
    const int email = KTRegistViewController::kTagEmailField;
    const int password = KTRegistViewController::kTagPasswordField;
    const int again = KTRegistViewController::kTagPasswordAgainField;
    const struct {
        const char* account;
        const char* email;
        const char* password;
        const char* again;
        const char* error;
        int active;
    } cases[] = {
        {"", "", "", "", "请输入您的账号", account},
        {"", "a@b.cn", "pw", "pw", "请输入您的账号", account},
        {"xueyuan", "", "pw", "pw", "请输入您的邮箱", email},
        {"xueyuan", "a@b.cn", "", "", "请输入您的密码", password},
        {"xueyuan", "a@b.cn", "", "pw", "请输入您的密码", password},
        {"xueyuan", "a@b.cn", "pw", "", "请输入您的密码", again},
        {"xueyuan", "a@b.cn", "pw", "pq", "两次输入的密码不一致", again},
        // Nothing is trimmed: a trailing blank makes the two passwords differ.
        {"xueyuan", "a@b.cn", "pw", "pw ", "两次输入的密码不一致", again},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("expecting ") + c.error + " for '" + c.account + "' '" + c.email + "' '" +
                     c.password + "' '" + c.again + "'");
        regist->view()->endEditing();
        fillForm(regist, QString::fromUtf8(c.account), QString::fromUtf8(c.email), QString::fromUtf8(c.password),
                 QString::fromUtf8(c.again));
        ui::ProgressHUD::clearHistory();
        ui::test::tapTag(regist->view(), KTRegistViewController::kTagRegister);
        EXPECT_EQ(ui::test::lastOverlayError(), QString::fromUtf8(c.error));
        EXPECT_EQ(ui::Keyboard::firstResponder(), regist->fieldWithTag(c.active));
        EXPECT_FALSE(requestStarted());
    }
    processEvents();
    EXPECT_TRUE(standin->requests().isEmpty());
}

TEST_F(RegistScreenTest, RegisteringRemembersTheNewAccountAndSignsInWithIt)
{
    answerRegistration(standin::Reply::answer(
        QStringLiteral("1"), QStringLiteral("注册成功"),
        QJsonArray{QJsonObject{{"uid", "xueyuan02"}, {"email", "lei@example.com"}}}));
    KTRegistViewController* regist = openForm();
    ASSERT_NE(regist, nullptr);
    // Blanks only: they are typed text all the same.
    fillForm(regist, QStringLiteral("张 磊"), QStringLiteral("lei@example.com"), QStringLiteral(" "),
             QStringLiteral(" "));
    ui::test::tapTag(regist->view(), KTRegistViewController::kTagRegister);
    ASSERT_TRUE(waitForAnswer(QStringLiteral("KRQM1020")));

    const QJsonObject sent = standin->requestsFor(QStringLiteral("KRQM1020")).first().params();
    EXPECT_EQ(sent, (QJsonObject{{"username", "张 磊"}, {"email", "lei@example.com"}, {"password", " "}}));

    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("您的账号为:xueyuan02\n您的邮箱为:lei@example.com"));
    EXPECT_EQ(alert->tag(), KTRegistViewController::kTagRegisteredAlert);
    EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
    ui::test::screenshot(window(), QStringLiteral("account_regist_done"));

    // Remembered at once, before the user answers the alert: the switch and the account number
    // the service gave in the defaults, the typed password in the secret store only.
    const QJsonObject onDisk = defaultsOnDisk();
    EXPECT_EQ(onDisk.value(QStringLiteral("kHaveSaveKey")), QJsonValue(true));
    EXPECT_EQ(onDisk.value(QStringLiteral("kUidSaveKey")), QJsonValue(QStringLiteral("xueyuan02")));
    EXPECT_FALSE(onDisk.contains(QStringLiteral("kPwdSaveKey")));
    EXPECT_EQ(RememberedLogin::rememberedPassword(), QStringLiteral(" "));
    EXPECT_TRUE(standin->requestsFor(QStringLiteral("KRQM1025")).isEmpty());

    ui::test::pressAlertButton(QStringLiteral("确定"));
    ASSERT_TRUE(waitForAnswer(QStringLiteral("KRQM1025")));
    const QJsonObject signIn = standin->requestsFor(QStringLiteral("KRQM1025")).first().params();
    EXPECT_EQ(signIn.value(QStringLiteral("uid")).toString(), QStringLiteral("xueyuan02"));
    EXPECT_EQ(signIn.value(QStringLiteral("password")).toString(), QStringLiteral(" "));
    EXPECT_TRUE(KTSingletonClass::shareSingletonClass()->isLogin());
    EXPECT_FALSE(loginStackShown()) << "the sign-in stack stays after signing in";
}

TEST_F(RegistScreenTest, RefusedSignInAfterRegisteringKeepsTheRegistrationScreen)
{
    answerRegistration(standin::Reply::answer(QStringLiteral("1"), QString(),
                                              QJsonArray{QJsonObject{{"uid", "xueyuan03"}, {"email", "a@b.cn"}}}));
    standin->setHandler(QStringLiteral("KRQM1025"), [](const standin::Request&) {
        return standin::Reply::answer(QStringLiteral("0"), QStringLiteral("账号尚未激活"));
    });
    KTRegistViewController* regist = openForm();
    ASSERT_NE(regist, nullptr);
    fillForm(regist, QStringLiteral("xueyuan"), QStringLiteral("a@b.cn"), QStringLiteral("pw"), QStringLiteral("pw"));
    ui::test::tapTag(regist->view(), KTRegistViewController::kTagRegister);
    ASSERT_TRUE(waitForAnswer(QStringLiteral("KRQM1020")));
    ui::test::pressAlertButton(QStringLiteral("确定"));
    ASSERT_TRUE(waitForAnswer(QStringLiteral("KRQM1025")));

    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("账号尚未激活"));
    ui::test::pressAlertButton(QStringLiteral("确定"));
    EXPECT_TRUE(loginStackShown());
    EXPECT_EQ(nav->topViewController(), regist);
    EXPECT_EQ(standin->requestsFor(QStringLiteral("KRQM1025")).size(), 1) << "the refusal alert signed in again";
}

TEST_F(RegistScreenTest, RefusedRegistrationStoresNothingAndKeepsTheForm)
{
    answerRegistration(standin::Reply::answer(QStringLiteral("0"), QStringLiteral("该账号已被注册")));
    KTRegistViewController* regist = openForm();
    ASSERT_NE(regist, nullptr);
    fillForm(regist, QStringLiteral("xueyuan01"), QStringLiteral("a@b.cn"), QStringLiteral("pw"),
             QStringLiteral("pw"));
    ui::test::tapTag(regist->view(), KTRegistViewController::kTagRegister);
    ASSERT_TRUE(waitForAnswer(QStringLiteral("KRQM1020")));

    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("该账号已被注册"));
    EXPECT_EQ(alert->tag(), KTRegistViewController::kTagRefusalAlert);
    ui::test::pressAlertButton(QStringLiteral("确定"));
    processEvents();

    EXPECT_TRUE(standin->requestsFor(QStringLiteral("KRQM1025")).isEmpty());
    EXPECT_EQ(nav->topViewController(), regist);
    EXPECT_EQ(regist->fieldWithTag(KTRegistViewController::kTagAccountField)->text(), QStringLiteral("xueyuan01"));
    EXPECT_FALSE(RememberedLogin::isRememberOn());
    EXPECT_TRUE(RememberedLogin::rememberedUid().isNull());
    EXPECT_EQ(secrets->count(), 0);
}

// The service accepts, but names no account: nothing registered that could sign in, so it is
// taken as a refusal and the remembered sign-in of the earlier user stays.
TEST_F(RegistScreenTest, AcceptedWithoutAnAccountNumberIsARefusalAndKeepsTheRememberedSignIn)
{
    RememberedLogin::setRememberOn(true);
    RememberedLogin::remember(QStringLiteral("xueyuan01"), QStringLiteral("123456"));
    KTRegistViewController* regist = openForm();
    ASSERT_NE(regist, nullptr);
    fillForm(regist, QStringLiteral("xueyuan"), QStringLiteral("a@b.cn"), QStringLiteral("pw"), QStringLiteral("pw"));
    const struct {
        const char* what;
        QJsonValue datas;
    } cases[] = {
        {"no records", QJsonArray{}},
        {"records not a list", QStringLiteral("xueyuan02")},
        {"a record without uid", QJsonArray{QJsonObject{{"email", "a@b.cn"}}}},
        {"a null uid", QJsonArray{QJsonObject{{"uid", QJsonValue::Null}, {"email", "a@b.cn"}}}},
        {"an empty uid", QJsonArray{QJsonObject{{"uid", ""}, {"email", "a@b.cn"}}}},
        {"a list before the record", QJsonArray{QJsonArray{}, QJsonObject{{"uid", "xueyuan02"}}}},
    };
    for (const auto& c : cases) {
        const QJsonObject answer{{"code", "1"}, {"msg", "注册成功"}, {"datas", c.datas}};
        standin->setHandler(QStringLiteral("KRQM1020"), [answer](const standin::Request&) {
            return standin::Reply::json(answer);
        });
        const qsizetype before = sentCount(QStringLiteral("KRQM1020"));
        ui::test::tapTag(regist->view(), KTRegistViewController::kTagRegister);
        ASSERT_TRUE(waitForAnswer(QStringLiteral("KRQM1020"), before + 1)) << c.what;

        ui::AlertView* alert = ui::test::topAlert();
        ASSERT_NE(alert, nullptr) << c.what;
        EXPECT_EQ(alert->message(), QStringLiteral("注册成功")) << c.what;
        EXPECT_EQ(alert->tag(), KTRegistViewController::kTagRefusalAlert) << c.what;
        ui::test::pressAlertButton(QStringLiteral("确定"));
        processEvents();
        EXPECT_EQ(RememberedLogin::rememberedUid(), QStringLiteral("xueyuan01")) << c.what;
        EXPECT_EQ(RememberedLogin::rememberedPassword(), QStringLiteral("123456")) << c.what;
        EXPECT_EQ(nav->topViewController(), regist) << c.what;
    }
    EXPECT_TRUE(standin->requestsFor(QStringLiteral("KRQM1025")).isEmpty());
}

TEST_F(RegistScreenTest, ReturnKeyWalksTheFieldsInTagOrderAndTheLastOneClosesTheKeyboard)
{
    KTRegistViewController* regist = openForm();
    ASSERT_NE(regist, nullptr);
    ui::TextField* field = regist->fieldWithTag(KTRegistViewController::kTagAccountField);
    type(field, QStringLiteral("a"));
    for (int tag = KTRegistViewController::kTagEmailField; tag <= KTRegistViewController::kTagPasswordAgainField;
         ++tag) {
        pressReturn(field);
        field = regist->fieldWithTag(tag);
        EXPECT_TRUE(field->isFirstResponder()) << "field " << tag << " did not become active";
    }
    pressReturn(field);
    EXPECT_FALSE(ui::Keyboard::isVisible());
    EXPECT_EQ(nav->topViewController(), regist);

    ui::test::tapTag(regist->view(), KTRegistViewController::kTagBack);
    EXPECT_NE(qobject_cast<KTLoginViewController*>(nav->topViewController()), nullptr);
    processEvents();
    EXPECT_TRUE(standin->requests().isEmpty());
}

}  // namespace
