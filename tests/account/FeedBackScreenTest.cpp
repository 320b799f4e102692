// Feedback, from the root screen's user menu: the hint, the checks, what is sent signed in
// and signed out, the thanks, refusals and failures.
#include "SignedInFixture.h"

#include "account/KTFeedBackViewController.h"
#include "platform/text/TextView.h"

#include <QTextEdit>

using namespace account_test;
using ui::test::processEvents;

namespace {

const QString kHint = QStringLiteral("请输入您的建议，我们会努力进行改进的");
const QColor kHintColor(0xCC, 0xCC, 0xCC);
const QColor kTextColor(0x86, 0x86, 0x86);

class FeedBackScreenTest : public SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic(QStringLiteral("device-7F3A"));
    }

    // The root screen signed in (remembered sign-in) or signed out, then 意见反馈 from its menu.
    KTFeedBackViewController* openFeedBack(bool signedIn)
    {
        if (signedIn) {
            root = launchSignedIn();
        } else {
            answer("KRQM1070", standin::Reply::answer("1", ""));
            nav = qobject_cast<ui::NavigationController*>(
                ui::Storyboard::storyboardWithName("Main")->instantiateInitialViewController());
            showRoot(nav);
            root = qobject_cast<KTRootViewController*>(nav->topViewController());
            EXPECT_TRUE(waitForAnswer("KRQM1070"));
            ui::test::advance(1000);
            EXPECT_FALSE(KTSingletonClass::shareSingletonClass()->isLogin());
        }
        return choose<KTFeedBackViewController>(root, QStringLiteral("意见反馈"));
    }
    // Types the advice and the contact as the user does; an empty text leaves its box alone.
    void fill(KTFeedBackViewController* screen, const QString& advice, const QString& contact)
    {
        if (!advice.isEmpty())
            ui::test::typeInto(screen->txtV_Feed()->textEdit(), advice);
        if (!contact.isEmpty())
            type(screen->txtF_Contect(), contact);
        screen->view()->endEditing();
        processEvents();
    }

    QPointer<KTRootViewController> root;
};

TEST_F(FeedBackScreenTest, TheHintGoesWhileEditingAndComesBackWhenLeftEmpty)
{
    KTFeedBackViewController* screen = openFeedBack(true);
    ASSERT_NE(screen, nullptr);
    ui::TextView* advice = screen->txtV_Feed();
    EXPECT_EQ(advice->text(), kHint);
    EXPECT_EQ(advice->textColor(), kHintColor);
    ui::test::screenshot(window(), QStringLiteral("feedback_hint"));

    advice->becomeFirstResponder();
    processEvents();
    EXPECT_EQ(advice->text(), QString());
    EXPECT_EQ(advice->textColor(), kTextColor);

    // Leaving it empty, or with only the hint, puts the hint back.
    screen->view()->endEditing();
    EXPECT_EQ(advice->text(), kHint);
    EXPECT_EQ(advice->textColor(), kHintColor);

    // Advice of one's own stays.
    fill(screen, QStringLiteral("希望增加夜间练车"), QString());
    EXPECT_EQ(advice->text(), QStringLiteral("希望增加夜间练车"));
    EXPECT_EQ(advice->textColor(), kTextColor);
}

TEST_F(FeedBackScreenTest, ChecksStopAtTheFirstMissingInputWithoutARequest)
{
    KTFeedBackViewController* screen = openFeedBack(true);
    ASSERT_NE(screen, nullptr);
    enum class Advice { Hint, EmptyWhileEditing, Written };
    const struct {
        const char* what;
        Advice advice;
        const char* contact;
        const char* error;
        bool adviceFocused;
    } cases[] = {
        {"advice still the hint", Advice::Hint, "13800138000", "请输入您对我们的建议", true},
        {"advice emptied", Advice::EmptyWhileEditing, "13800138000", "请输入您对我们的建议", true},
        {"both missing: the advice speaks", Advice::Hint, "", "请输入您对我们的建议", true},
        {"contact missing", Advice::Written, "", "请输入您的联系方式", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen->txtF_Contect()->setText(QString());
        screen->txtV_Feed()->becomeFirstResponder();
        screen->view()->endEditing();  // the hint is back
        if (c.advice == Advice::Written)
            fill(screen, QStringLiteral("教练很耐心"), QString());
        if (*c.contact)
            fill(screen, QString(), QString::fromUtf8(c.contact));
        if (c.advice == Advice::EmptyWhileEditing)
            screen->txtV_Feed()->becomeFirstResponder();
        ui::test::advance(5000);
        ui::ProgressHUD::clearHistory();

        // The keyboard up covers all of the send button but its top edge: the finger finds that.
        ui::View* send = screen->view()->viewWithTag(KTFeedBackViewController::kTagSend);
        ASSERT_NE(send, nullptr);
        const QPoint top = send->mapTo(window(), QPoint(send->width() / 2, 1));
        ui::test::tapAt(window(), ui::Point{float(top.x()), float(top.y())});
        EXPECT_EQ(ui::test::lastOverlayError(), QString::fromUtf8(c.error));
        EXPECT_FALSE(requestStarted());
        ui::View* focused = ui::Keyboard::firstResponder();
        if (c.adviceFocused) {
            EXPECT_EQ(focused, screen->txtV_Feed());
            // Focusing the box after the check clears the hint.
            EXPECT_EQ(screen->txtV_Feed()->text(), QString());
            EXPECT_EQ(screen->txtV_Feed()->textColor(), kTextColor);
        } else {
            EXPECT_EQ(focused, screen->txtF_Contect());
        }
    }
    processEvents();
    EXPECT_TRUE(standin->requestsFor("KRQM1010").isEmpty());

    // Return in the contact field gives up the keyboard; the empty-place button does too.
    screen->txtF_Contect()->becomeFirstResponder();
    pressReturn(screen->txtF_Contect());
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
    screen->txtV_Feed()->becomeFirstResponder();
    ui::test::tapAt(window(), {160, 520});  // an empty place
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
}

TEST_F(FeedBackScreenTest, SentSignedInAndOutThenThanksAndPops)
{
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        if (!signedIn) {
            KTSingletonClass::resetForTesting();
            KTSingletonClass::shareSingletonClass()->setStr_DeviceStatic(QStringLiteral("device-7F3A"));
            RememberedLogin::setRememberOn(false);
        }
        standin->clearRequests();
        KTFeedBackViewController* screen = openFeedBack(signedIn);
        ASSERT_NE(screen, nullptr);
        fill(screen, QStringLiteral("希望增加夜间练车时段"), QStringLiteral("liming@example.com"));
        if (signedIn) {
            ui::test::screenshot(window(), QStringLiteral("feedback_filled"));
            ui::test::screenshotWithKeyboard(window(), screen->txtV_Feed(), QStringLiteral("feedback_keyboard"));
        }
        ASSERT_TRUE(tapAndWait(screen->view(), KTFeedBackViewController::kTagSend, "KRQM1010"));

        const QList<standin::Request> sent = standin->requestsFor("KRQM1010");
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent[0].direct);
        EXPECT_EQ(sent[0].params(), (QJsonObject{{"version", "120"},
                                                 {"imei", "device-7F3A"},
                                                 {"advice", "希望增加夜间练车时段"},
                                                 {"contact", "liming@example.com"},
                                                 {"uid", signedIn ? kUid : QString("")}}));

        ui::AlertView* alert = ui::test::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
        EXPECT_EQ(alert->message(), QStringLiteral("感谢您的建议，我们会努力进行改进"));
        EXPECT_EQ(alert->tag(), KTFeedBackViewController::kTagDoneAlert);
        EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
        if (signedIn)
            ui::test::screenshot(window(), QStringLiteral("feedback_thanks"));
        ui::test::pressAlertButton(QStringLiteral("确定"));
        ui::test::advance(500);
        EXPECT_EQ(nav->viewControllers().size(), 1);
    }
}

TEST_F(FeedBackScreenTest, ARefusalStaysAndAFailureSaysSo)
{
    KTFeedBackViewController* screen = openFeedBack(true);
    ASSERT_NE(screen, nullptr);
    fill(screen, QStringLiteral("建议"), QStringLiteral("13800138000"));

    answer("KRQM1010", standin::Reply::answer("0", "提交过于频繁"));
    ASSERT_TRUE(tapAndWait(screen->view(), KTFeedBackViewController::kTagSend, "KRQM1010"));
    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("提交过于频繁"));
    EXPECT_EQ(alert->tag(), KTFeedBackViewController::kTagRefusalAlert);
    ui::test::pressAlertButton(QStringLiteral("确定"));
    ui::test::advance(500);
    EXPECT_EQ(nav->topViewController(), screen);

    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
    ui::ProgressHUD::clearHistory();
    ui::test::tapTag(screen->view(), KTFeedBackViewController::kTagSend);
    ASSERT_TRUE(ui::test::waitForIdle());
    EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
    EXPECT_EQ(ui::test::lastOverlayError(), QStringLiteral("获取信息失败，请检查网络"));
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    EXPECT_EQ(nav->topViewController(), screen);
}

}  // namespace
