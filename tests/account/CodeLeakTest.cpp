// A verification code is a secret: after a reset and a binding it is in no log line, no
// label, button, alert or overlay text, no field but the one it was typed into, and nothing
// stored on the phone.
#include "SignedInFixture.h"

#include "account/KTBangdingViewController.h"
#include "account/KTForgetViewController.h"
#include "account/KTSelfViewController.h"
#include "platform/views/AlertViewPrivate.h"

#include <QStringList>

using namespace account_test;
using ui::test::advance;
using ui::test::processEvents;

namespace {

QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logLines() << message;
}

class CodeLeakTest : public SignedInTest {
protected:
    void SetUp() override
    {
        logLines().clear();
        previous = qInstallMessageHandler(collect);
        SignedInTest::SetUp();
    }
    void TearDown() override
    {
        SignedInTest::TearDown();
        qInstallMessageHandler(previous);
    }

    // Every text the user can see now, but the text of the field the code was typed into.
    QStringList visibleTexts(const ui::TextField* typedInto) const
    {
        QStringList texts;
        for (ui::Label* label : window()->findChildren<ui::Label*>())
            texts << label->text();
        for (ui::Button* button : window()->findChildren<ui::Button*>())
            for (ui::ControlStates state : {ui::ControlState::Normal, ui::ControlState::Highlighted})
                texts << button->titleForState(state);
        for (ui::TextField* field : window()->findChildren<ui::TextField*>())
            if (field != typedInto)
                texts << field->text() << field->placeholder();
        for (ui::AlertView* alert : ui::AlertViewPrivate::visibleAlerts())
            texts << alert->title() << alert->message();
        return texts;
    }
    void expectNowhere(const QString& code, const ui::TextField* typedInto)
    {
        QStringList seen = visibleTexts(typedInto);
        for (const ui::ProgressHUD::Event& event : ui::ProgressHUD::history())
            seen << event.text;
        for (const QString& text : seen)
            EXPECT_FALSE(text.contains(code)) << "shown: " << text.toStdString();
        for (const QString& line : logLines())
            EXPECT_FALSE(line.contains(code)) << "logged: " << line.toStdString();
        const Stored kept = stored();
        EXPECT_FALSE(kept.defaults.contains(code.toUtf8()));
        EXPECT_FALSE(kept.archive.contains(code.toUtf8()));
        EXPECT_FALSE(kept.password.contains(code));
    }

    QtMessageHandler previous = nullptr;
};

TEST_F(CodeLeakTest, ResetAndBindingCodesAreNeitherLoggedShownNorStored)
{
    const QString resetCode = QStringLiteral("837261");
    const QString smsCode = QStringLiteral("594813");
    answer("KRQM1031", standin::Reply::answer("1", "验证码已发送", QJsonArray{QJsonObject{{"msgcode", resetCode}}}));
    answer("KRQM1060", standin::Reply::answer("1", "短信验证码已发送", QJsonArray{QJsonObject{{"smscode", smsCode}}}));

    // Binding, from the personal page of the signed-in user.
    KTRootViewController* root = launchSignedIn();
    auto* self = choose<KTSelfViewController>(root, QStringLiteral("个人资料"));
    ASSERT_NE(self, nullptr);
    ui::test::tapTag(self->view(), KTSelfViewController::kTagBindTeacher);
    advance(500);
    auto* binding = qobject_cast<KTBangdingViewController*>(nav->topViewController());
    ASSERT_NE(binding, nullptr);
    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagGetCode, "KRQM1060"));
    advance(3000);
    expectNowhere(smsCode, nullptr);
    ui::TextField* smsField = binding->fieldWithTag(KTBangdingViewController::kTagCodeField);
    type(smsField, smsCode);
    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagBind, "KRQM1065"));
    EXPECT_FALSE(standin->requestsFor("KRQM1065")[0].rawBody.contains(smsCode.toUtf8()));
    expectNowhere(smsCode, smsField);
    ui::test::pressAlertButton(QStringLiteral("确定"));
    advance(500);

    // Reset, from the sign-in screen.
    nav->popToRootViewController(false);
    processEvents();
    KTSingletonClass::shareSingletonClass()->setIsLogin(false);
    ui::test::tapTag(root->view(), KTRootViewController::kLearnTag);  // signed out: the sign-in
    advance(500);
    auto* loginStack = qobject_cast<ui::NavigationController*>(root->presentedViewController());
    ASSERT_NE(loginStack, nullptr);
    ui::test::tapButton(loginStack->topViewController()->view(), QStringLiteral("忘记密码？"));
    advance(500);
    auto* forget = qobject_cast<KTForgetViewController*>(loginStack->topViewController());
    ASSERT_NE(forget, nullptr);
    type(forget->fieldWithTag(KTForgetViewController::kTagAccountField), kUid);
    type(forget->fieldWithTag(KTForgetViewController::kTagAddressField), QStringLiteral("liming@example.com"));
    forget->view()->endEditing();
    const qsizetype before = standin->requestsFor("KRQM1031").size();
    ui::test::tap(forget->getCodeButton());
    ASSERT_TRUE(waitForAnswer("KRQM1031", before + 1));
    advance(2000);
    expectNowhere(resetCode, nullptr);
    type(forget->codeField(), resetCode);
    type(forget->fieldWithTag(KTForgetViewController::kTagPasswordField), QStringLiteral("abcdefg"));
    forget->view()->endEditing();
    ASSERT_TRUE(tapAndWait(forget->view(), KTForgetViewController::kTagConfirm, "KRQM1032"));
    EXPECT_FALSE(standin->requestsFor("KRQM1032")[0].rawBody.contains(resetCode.toUtf8()));
    expectNowhere(resetCode, forget->codeField());
    ui::test::pressAlertButton(QStringLiteral("确定"));
    advance(61000);
    expectNowhere(resetCode, nullptr);
    expectNowhere(smsCode, nullptr);
}

}  // namespace
