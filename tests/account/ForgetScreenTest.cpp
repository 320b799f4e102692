// Password reset from the sign-in screen: the code request and its countdown, the checks and
// the strict code comparison, the reset itself.
#include "SignedInFixture.h"

#include "account/KTForgetViewController.h"
#include "core/QMSingleTool.h"

using namespace account_test;
using ui::test::advance;
using ui::test::processEvents;

namespace {

class ForgetScreenTest : public SignedInTest {
protected:
    KTForgetViewController* openForget()
    {
        KTLoginViewController* login = presentLogin();
        if (!login)
            return nullptr;
        ui::Button* forget = ui::test::buttonTitled(login->view(), QStringLiteral("忘记密码？"));
        EXPECT_NE(forget, nullptr);
        if (!forget)
            return nullptr;
        ui::test::tap(forget);
        auto* screen = qobject_cast<KTForgetViewController*>(nav->topViewController());
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    void set(KTForgetViewController* forget, ui::TextField* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->setText(QString());
        if (!text.isEmpty())
            type(field, text);
        forget->view()->endEditing();
    }
    void fill(KTForgetViewController* forget, const QString& account, const QString& address, const QString& code,
              const QString& password)
    {
        set(forget, forget->fieldWithTag(KTForgetViewController::kTagAccountField), account);
        set(forget, forget->fieldWithTag(KTForgetViewController::kTagAddressField), address);
        set(forget, forget->codeField(), code);
        set(forget, forget->fieldWithTag(KTForgetViewController::kTagPasswordField), password);
    }
    // Taps the code button and waits for its answer (or the tool's message).
    bool requestCode(KTForgetViewController* forget)
    {
        const qsizetype before = standin->requestsFor("KRQM1031").size();
        ui::test::tap(forget->getCodeButton());
        return waitForAnswer("KRQM1031", before + 1);
    }
    // Confirms; true when "KRQM1032" went out.
    bool confirm(KTForgetViewController* forget)
    {
        const qsizetype before = standin->requestsFor("KRQM1032").size();
        ui::ProgressHUD::clearHistory();
        ui::test::tapTag(forget->view(), KTForgetViewController::kTagConfirm);
        if (!requestStarted())
            return false;
        return waitForAnswer("KRQM1032", before + 1);
    }
    void answerCode(const QJsonObject& record)
    {
        answer("KRQM1031", standin::Reply::answer("1", "验证码已发送", QJsonArray{record}));
    }
    static bool takesTouches(ui::Button* button) { return button->userInteractionEnabled(); }
};

TEST_F(ForgetScreenTest, CodeRequestCountsDownAMinuteBeforeAskingAgain)
{
    KTForgetViewController* forget = openForget();
    ASSERT_NE(forget, nullptr);
    ui::Button* button = forget->getCodeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("获取验证码"));
    EXPECT_EQ(button->backgroundColor(), QColor("#50ACCE"));

    // Checks first, each making its field active.
    const struct {
        const char* account;
        const char* address;
        const char* error;
        int active;
    } checks[] = {
        {"", "", "请输入您的账号", KTForgetViewController::kTagAccountField},
        {"", "lei@example.com", "请输入您的账号", KTForgetViewController::kTagAccountField},
        {"xueyuan01", "", "请输入您的邮箱/手机号", KTForgetViewController::kTagAddressField},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.error);
        fill(forget, QString::fromUtf8(c.account), QString::fromUtf8(c.address), {}, {});
        ui::ProgressHUD::clearHistory();
        ui::test::tap(button);
        EXPECT_EQ(ui::test::lastOverlayError(), QString::fromUtf8(c.error));
        EXPECT_EQ(ui::Keyboard::firstResponder(), forget->fieldWithTag(c.active));
        EXPECT_FALSE(requestStarted());
    }

    fill(forget, kUid, QStringLiteral("13800138000"), {}, {});
    ASSERT_TRUE(requestCode(forget));
    ASSERT_EQ(standin->requestsFor("KRQM1031").size(), 1);
    EXPECT_EQ(standin->requestsFor("KRQM1031")[0].params(),
              (QJsonObject{{"uid", kUid}, {"receiveAddress", "13800138000"}}));
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    // Disabled at once; the title changes with the first step.
    EXPECT_FALSE(takesTouches(button));
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("获取验证码"));
    advance(1000);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("(59)重新获取"));
    ui::test::screenshot(window(), QStringLiteral("account_forget_counting"));
    // Taps while counting ask for nothing.
    ui::test::tap(button);
    processEvents();
    EXPECT_EQ(standin->requestsFor("KRQM1031").size(), 1);
    advance(58000);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("(1)重新获取"));
    EXPECT_FALSE(takesTouches(button));
    advance(1000);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("重新获取"));
    EXPECT_EQ(button->titleForState(ui::ControlState::Highlighted), QStringLiteral("重新获取"));
    EXPECT_TRUE(takesTouches(button));
    EXPECT_EQ(button->backgroundColor(), QMSingleTool::colorWithHexString("#50ACCE"));
    EXPECT_FALSE(forget->isCounting());
    advance(10000);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("重新获取"));

    // Asked again, the same minute again: the title stays for a second, then counts from 59.
    ASSERT_TRUE(requestCode(forget));
    EXPECT_EQ(standin->requestsFor("KRQM1031").size(), 2);
    EXPECT_FALSE(takesTouches(button));
    EXPECT_TRUE(forget->isCounting());
    advance(999);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("重新获取"));
    advance(1);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("(59)重新获取"));
    EXPECT_EQ(button->backgroundColor(), QColor(Qt::lightGray));
    advance(59000);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("重新获取"));
    EXPECT_TRUE(takesTouches(button));
    EXPECT_EQ(button->backgroundColor(), QMSingleTool::colorWithHexString("#50ACCE"));
}

TEST_F(ForgetScreenTest, RefusedOrFailedCodeRequestLeavesTheButtonReadyAndNoCode)
{
    KTForgetViewController* forget = openForget();
    ASSERT_NE(forget, nullptr);
    ui::Button* button = forget->getCodeButton();
    fill(forget, kUid, QStringLiteral("13800138000"), {}, {});

    answer("KRQM1031", standin::Reply::answer("0", "该账号未绑定此手机号", QJsonArray{QJsonObject{{"msgcode", "111111"}}}));
    ASSERT_TRUE(requestCode(forget));
    EXPECT_EQ(ui::test::lastOverlayError(), QStringLiteral("该账号未绑定此手机号"));
    EXPECT_TRUE(takesTouches(button));
    advance(2000);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QStringLiteral("获取验证码"));
    // The refusal's record gave no code.
    fill(forget, kUid, QStringLiteral("13800138000"), QStringLiteral("111111"), QStringLiteral("abcdefg"));
    EXPECT_FALSE(confirm(forget));
    EXPECT_EQ(ui::test::lastOverlayError(), QStringLiteral("验证码输入有误"));

    standin::Reply broken;
    broken.transport = standin::Reply::Transport::Close;
    answer("KRQM1031", broken);
    ui::ProgressHUD::clearHistory();
    ASSERT_TRUE(requestCode(forget));
    EXPECT_EQ(ui::test::lastOverlayError(), QStringLiteral("网络连接超时，请检查网络连接"));
    EXPECT_TRUE(takesTouches(button));
    EXPECT_FALSE(forget->isCounting());
    processEvents();
    EXPECT_TRUE(standin->requestsFor("KRQM1032").isEmpty());
}

TEST_F(ForgetScreenTest, ConfirmComparesTheCodeExactlyAndForTheAccountItWasAskedFor)
{
    KTForgetViewController* forget = openForget();
    ASSERT_NE(forget, nullptr);
    const QString address = QStringLiteral("lei@example.com");

    // Before any code: the checks in order, then no typed code is right.
    const struct {
        const char* code;
        const char* password;
        const char* error;
    } early[] = {
        {"", "abc", "请输入您收到的验证码"},
        {"246810", "abcde", "请输入您的密码，密码不能小于六位"},
        {"246810", "abcdefg", "验证码输入有误"},
    };
    for (const auto& c : early) {
        SCOPED_TRACE(c.error);
        fill(forget, kUid, address, QString::fromUtf8(c.code), QString::fromUtf8(c.password));
        EXPECT_FALSE(confirm(forget));
        EXPECT_EQ(ui::test::lastOverlayError(), QString::fromUtf8(c.error));
    }
    EXPECT_EQ(ui::Keyboard::firstResponder(), forget->codeField());

    // After a code answer: only the exact text of the code, for the same account.
    const struct {
        const char* what;
        QJsonObject record;
        const char* account;
        const char* typed;
        bool accepted;
    } cases[] = {
        {"a number code typed as its digits", {{"msgcode", 123456}}, "xueyuan01", "123456", true},
        {"a leading zero", {{"msgcode", 123456}}, "xueyuan01", "0123456", false},
        {"a leading blank", {{"msgcode", "123456"}}, "xueyuan01", " 123456", false},
        {"letters in another case", {{"msgcode", "ab12cd"}}, "xueyuan01", "AB12CD", false},
        {"another account", {{"msgcode", "246810"}}, "xueyuan02", "246810", false},
        {"a null code", {{"msgcode", QJsonValue::Null}}, "xueyuan01", "null", false},
        {"no code", {{"code", "246810"}}, "xueyuan01", "246810", false},
        {"an empty code", {{"msgcode", ""}}, "xueyuan01", "246810", false},
        {"a flag", {{"msgcode", true}}, "xueyuan01", "1", false},
        {"the text code", {{"msgcode", "246810"}}, "xueyuan01", "246810", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerCode(c.record);
        fill(forget, kUid, address, {}, {});
        ASSERT_TRUE(requestCode(forget));
        fill(forget, QString::fromUtf8(c.account), address, QString::fromUtf8(c.typed), QStringLiteral("newpass1"));
        const qsizetype sentBefore = standin->requestsFor("KRQM1032").size();
        EXPECT_EQ(confirm(forget), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(standin->requestsFor("KRQM1032").size(), sentBefore + 1);
            ui::test::pressAlertButton(QStringLiteral("确定"));
            break;  // the screen is gone
        }
        EXPECT_EQ(ui::test::lastOverlayError(), QStringLiteral("验证码输入有误"));
        EXPECT_EQ(standin->requestsFor("KRQM1032").size(), sentBefore);
        advance(60000);  // the code button is ready again
    }
}

TEST_F(ForgetScreenTest, ResetSendsAccountAndPasswordOnlyAndPops)
{
    KTForgetViewController* forget = openForget();
    ASSERT_NE(forget, nullptr);
    const Stored before = stored();
    fill(forget, kUid, QStringLiteral("13800138000"), {}, {});
    ASSERT_TRUE(requestCode(forget));  // the demo answer
    advance(5000);
    fill(forget, kUid, QStringLiteral("13800138000"), QStringLiteral("246810"), QStringLiteral("新的密码123"));
    ui::test::screenshot(window(), QStringLiteral("account_forget_form"));
    ui::test::screenshotWithKeyboard(window(), forget->view(), QStringLiteral("account_forget_keyboard"));
    ASSERT_TRUE(confirm(forget));

    const QList<standin::Request> sent = standin->requestsFor("KRQM1032");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].direct) << "the request tool's road";
    EXPECT_EQ(sent[0].params(), (QJsonObject{{"uid", kUid}, {"password", "新的密码123"}}));
    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("密码重置成功！"));
    EXPECT_EQ(alert->tag(), KTForgetViewController::kTagDoneAlert);
    ui::test::screenshot(window(), QStringLiteral("account_forget_done"));
    EXPECT_EQ(stored(), before) << "a reset changes nothing on the phone";

    ui::test::pressAlertButton(QStringLiteral("确定"));
    processEvents();
    EXPECT_NE(qobject_cast<KTLoginViewController*>(nav->topViewController()), nullptr);
}

TEST_F(ForgetScreenTest, ScreenLeftMidCountdownIsNeverCalledAgain)
{
    QPointer<KTForgetViewController> forget = openForget();
    ASSERT_NE(forget, nullptr);
    fill(forget, kUid, QStringLiteral("13800138000"), {}, {});
    ASSERT_TRUE(requestCode(forget));
    advance(10000);
    EXPECT_TRUE(forget->isCounting());
    ui::test::tapTag(forget->view(), KTForgetViewController::kTagBack);
    advance(1000);
    processEvents();
    EXPECT_TRUE(forget.isNull()) << "the popped screen is released";
    advance(61000);
    processEvents();
    EXPECT_NE(qobject_cast<KTLoginViewController*>(nav->topViewController()), nullptr);
}

}  // namespace
