// Password change, opened from the root screen's user menu: the checks, what is sent, what
// is remembered, refusals and failures.
#include "SignedInFixture.h"

#include "account/KTChangeViewController.h"

using namespace account_test;
using ui::test::processEvents;

namespace {

class ChangeScreenTest : public SignedInTest {
protected:
    KTChangeViewController* openChange()
    {
        root = launchSignedIn();
        return choose<KTChangeViewController>(root, QStringLiteral("修改密码"));
    }
    void fill(KTChangeViewController* change, const QString& oldPassword, const QString& newPassword)
    {
        change->view()->endEditing();
        for (const auto& [tag, text] : {std::pair{int(KTChangeViewController::kTagOldPasswordField), oldPassword},
                                        std::pair{int(KTChangeViewController::kTagNewPasswordField), newPassword}}) {
            ui::TextField* field = change->fieldWithTag(tag);
            ASSERT_NE(field, nullptr);
            field->setText(QString());
            if (!text.isEmpty())
                type(field, text);
        }
        change->view()->endEditing();
    }

    QPointer<KTRootViewController> root;
};

TEST_F(ChangeScreenTest, ChecksRunInOrderBeforeAnyRequest)
{
    KTChangeViewController* change = openChange();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->fieldWithTag(KTChangeViewController::kTagUidField)->text(), kUid);

    const int oldField = KTChangeViewController::kTagOldPasswordField;
    const int newField = KTChangeViewController::kTagNewPasswordField;
    const struct {
        const char* what;
        const char* oldPassword;
        const char* newPassword;
        bool forgetRemembered;
        const char* error;
        int active;
    } cases[] = {
        {"both wrong: only the first check speaks", "", "12345", false, "请输入您的旧密码", oldField},
        {"five characters", "123456", "abcde", false, "请输入您的新密码，密码不能小于六位", newField},
        {"five Chinese characters", "123456", "一二三四五", false, "请输入您的新密码，密码不能小于六位", newField},
        {"wrong old password", "654321", "abcdefg", false, "旧密码输入错误，请重新输入", oldField},
        {"old password with a blank", "123456 ", "abcdefg", false, "旧密码输入错误，请重新输入", oldField},
        {"nothing remembered", "123456", "abcdefg", true, "旧密码输入错误，请重新输入", oldField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.forgetRemembered)
            secrets->removeSecretForKey(QStringLiteral("kPwdSaveKey"));
        fill(change, QString::fromUtf8(c.oldPassword), QString::fromUtf8(c.newPassword));
        ui::test::advance(5000);  // the last message has gone
        ui::ProgressHUD::clearHistory();
        ui::test::tapTag(change->view(), KTChangeViewController::kTagConfirm);
        EXPECT_EQ(ui::test::lastOverlayError(), QString::fromUtf8(c.error));
        EXPECT_EQ(ui::Keyboard::firstResponder(), change->fieldWithTag(c.active));
        EXPECT_FALSE(requestStarted());
    }
    processEvents();
    EXPECT_TRUE(standin->requestsFor("KRQM1040").isEmpty());

    // Return walks the form and the last field gives up the keyboard.
    ui::TextField* uid = change->fieldWithTag(KTChangeViewController::kTagUidField);
    uid->becomeFirstResponder();
    pressReturn(uid);
    EXPECT_EQ(ui::Keyboard::firstResponder(), change->fieldWithTag(oldField));
    pressReturn(change->fieldWithTag(oldField));
    EXPECT_EQ(ui::Keyboard::firstResponder(), change->fieldWithTag(newField));
    pressReturn(change->fieldWithTag(newField));
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
}

TEST_F(ChangeScreenTest, AcceptedChangeIsRememberedInTheSecretStoreOnly)
{
    KTChangeViewController* change = openChange();
    ASSERT_NE(change, nullptr);
    const Stored before = stored();
    const QString recordPassword = QMBaseTool::currentUserInfo()->pwd();

    fill(change, kPassword, QStringLiteral("新密码abc"));
    ui::test::screenshot(window(), QStringLiteral("account_change_form"));
    ui::test::screenshotWithKeyboard(window(), change->view(), QStringLiteral("account_change_keyboard"));
    ASSERT_TRUE(tapAndWait(change->view(), KTChangeViewController::kTagConfirm, "KRQM1040"));

    const QList<standin::Request> sent = standin->requestsFor("KRQM1040");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].direct);
    EXPECT_EQ(sent[0].params(),
              (QJsonObject{{"uid", kUid}, {"password", kPassword}, {"newpassword", "新密码abc"}}));

    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("密码修改成功！请牢记新密码。"));
    EXPECT_EQ(alert->tag(), KTChangeViewController::kTagDoneAlert);
    EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
    ui::test::screenshot(window(), QStringLiteral("account_change_done"));

    // The new password in the secret store; the defaults file, the archive and the record of
    // the signed-in user as they were.
    const Stored after = stored();
    EXPECT_EQ(after.password, QStringLiteral("新密码abc"));
    EXPECT_EQ(after.defaults, before.defaults);
    EXPECT_FALSE(after.defaults.contains("kPwdSaveKey"));
    EXPECT_FALSE(after.defaults.contains(QStringLiteral("新密码abc").toUtf8()));
    EXPECT_EQ(after.archive, before.archive);
    EXPECT_EQ(QMBaseTool::currentUserInfo()->pwd(), recordPassword);

    ui::test::pressAlertButton(QStringLiteral("确定"));
    processEvents();
    EXPECT_EQ(nav->topViewController(), root.data());
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(ChangeScreenTest, RefusedOrFailedChangeKeepsTheOldPassword)
{
    KTChangeViewController* change = openChange();
    ASSERT_NE(change, nullptr);
    const Stored before = stored();

    // Refused: the service's text in an alert that only closes.
    answer("KRQM1040", standin::Reply::answer("0", "旧密码不正确"));
    fill(change, kPassword, QStringLiteral("abcdefg"));
    ASSERT_TRUE(tapAndWait(change->view(), KTChangeViewController::kTagConfirm, "KRQM1040"));
    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("旧密码不正确"));
    EXPECT_EQ(alert->tag(), KTChangeViewController::kTagRefusalAlert);
    ui::test::pressAlertButton(QStringLiteral("确定"));
    processEvents();
    EXPECT_EQ(nav->topViewController(), change);
    EXPECT_EQ(stored(), before);

    // A transport failure.
    standin::Reply broken;
    broken.transport = standin::Reply::Transport::Close;
    answer("KRQM1040", broken);
    ui::ProgressHUD::clearHistory();
    ASSERT_TRUE(tapAndWait(change->view(), KTChangeViewController::kTagConfirm, "KRQM1040"));
    EXPECT_EQ(ui::test::lastOverlayError(), QStringLiteral("获取信息失败，请检查网络"));
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    EXPECT_EQ(nav->topViewController(), change);
    EXPECT_EQ(stored(), before);
}

}  // namespace
