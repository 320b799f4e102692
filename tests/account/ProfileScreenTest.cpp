// The personal page and account binding, reached from the root screen's user menu: the role
// rows, the binding checks and countdown, and the role change a binding makes.
#include "SignedInFixture.h"

#include "account/KTBangdingViewController.h"
#include "account/KTSelfViewController.h"

using namespace account_test;
using ui::test::advance;
using ui::test::processEvents;

namespace {

// Fixture for the personal page and the binding screen, both reached through the root screen's
// user menu. root is a guarded pointer, so it reads null once the root screen is gone.
class ProfileScreenTest : public SignedInTest {
protected:
    // Launches signed in as the given user, by default the fixture's plain User, then picks the
    // personal-page item from the root's menu.
    KTSelfViewController* openSelf(const User& user = User())
    {
        root = launchSignedIn(user);
        return choose<KTSelfViewController>(root, QStringLiteral("个人资料"));
    }
    // From the personal page, the bind-learner (19911023) or bind-coach (19911024) button.
    KTBangdingViewController* openBinding(KTSelfViewController* self, int tag)
    {
        // A null page carries through as null, so one ASSERT in the caller covers both steps.
        if (!self)
            return nullptr;
        ui::test::tapTag(self->view(), tag);
        advance(500);
        auto* binding = qobject_cast<KTBangdingViewController*>(nav->topViewController());
        EXPECT_NE(binding, nullptr);
        return binding;
    }
    // Clears the field first so type() starts from empty, and types only non-empty text. Ending
    // editing then commits the value the way a user leaving the field would. The ASSERT here
    // returns only from this helper.
    void setField(KTBangdingViewController* binding, int tag, const QString& text)
    {
        ui::TextField* field = binding->fieldWithTag(tag);
        ASSERT_NE(field, nullptr);
        field->setText(QString());
        if (!text.isEmpty())
            type(field, text);
        binding->view()->endEditing();
    }
    QString codeTitle(KTBangdingViewController* binding)
    {
        return binding->codeButton()->titleForState(ui::ControlState::Normal);
    }
    // The code button takes taps only when it is not counting down.
    bool codeButtonReady(KTBangdingViewController* binding) { return binding->codeButton()->userInteractionEnabled(); }
    // The layout of the root screen's section buttons: learn and teach shown.
    std::pair<bool, bool> rootSections() const
    {
        ui::View* middle = root->view_Middle();
        return {!middle->viewWithTag(KTRootViewController::kLearnTag)->hidden(),
                !middle->viewWithTag(KTRootViewController::kTeachTag)->hidden()};
    }
    // Visibility of the four role rows on the personal page. The defaulted == lets one EXPECT_EQ
    // compare a whole case.
    struct Rows {
        bool learnerLabel, learnerButton, coachLabel, coachButton;
        bool operator==(const Rows&) const = default;
    };
    static Rows rows(KTSelfViewController* self)
    {
        return {!self->lab_BangStudent()->hidden(), !self->btn_BangStudent()->hidden(),
                !self->lab_BandTeacher()->hidden(), !self->btn_BangTeacher()->hidden()};
    }

    QPointer<KTRootViewController> root;
};

TEST_F(ProfileScreenTest, PersonalPageShowsTheUserAndTheRoleRows)
{
    // Rows are learner label, learner button, coach label, coach button. The default user
    // (learner) and an app02_nm coach each show their own bound label and the other role's button.
    // Another role, or no school application, shows both buttons and no label. Null texts leave
    // the rows as for the default user.
    const struct {
        const char* what;
        User user;
        Rows rows;
        const char* screenshot;
    } cases[] = {
        {"learner", User{}, {true, false, false, true}, "account_self_learner"},
        {"coach", User{.appcode = QStringLiteral("app02_nm")}, {false, true, true, false}, "account_self_coach"},
        {"another role", User{.appcode = QStringLiteral("app03_nm")}, {false, true, false, true}, nullptr},
        {"no school application", User{.appcode = std::nullopt}, {false, true, false, true}, "account_self_norole"},
        {"null texts",
         User{.username = QJsonValue::Null, .icard = QJsonValue::Null, .phone = QJsonValue::Null,
              .email = QJsonValue::Null},
         {true, false, false, true}, nullptr},
    };
    // Launches once. Each case then signs in again as its user and reopens the page, reusing the
    // same root screen.
    root = launchSignedIn(User{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signInAgain(c.user);
        KTSelfViewController* self = choose<KTSelfViewController>(root, QStringLiteral("个人资料"));
        ASSERT_NE(self, nullptr);
        // A null QJsonValue converts to an empty string, so the null case expects empty labels.
        const QString name = c.user.username.toString();
        EXPECT_EQ(self->lab_Name()->text(), name);
        EXPECT_EQ(self->lab_IdCard()->text(), c.user.icard.toString());
        EXPECT_EQ(self->lab_Tel()->text(), c.user.phone.toString());
        EXPECT_EQ(self->lab_Email()->text(), c.user.email.toString());
        EXPECT_EQ(rows(self), c.rows);
        // A bound row reads "已绑定" followed by the user's name.
        if (c.rows.learnerLabel) {
            EXPECT_EQ(self->lab_BangStudent()->text(), QStringLiteral("已绑定%1").arg(name));
        }
        if (c.rows.coachLabel) {
            EXPECT_EQ(self->lab_BandTeacher()->text(), QStringLiteral("已绑定%1").arg(name));
        }
        if (c.screenshot)
            ui::test::screenshot(window(), QString::fromUtf8(c.screenshot));
    }
}

TEST_F(ProfileScreenTest, BindingCountsDownFromTheRequestAndSendsTheStoredIdCard)
{
    // A coach opening bind-learner. Its stored ID-card number fills the field, which is locked.
    KTBangdingViewController* binding = openBinding(openSelf(User{.appcode = QStringLiteral("app02_nm")}),
                                                    KTSelfViewController::kTagBindStudent);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->lab_Title()->text(), QStringLiteral("绑定学员"));
    ui::TextField* idCard = binding->fieldWithTag(KTBangdingViewController::kTagIdCardField);
    EXPECT_EQ(idCard->text(), kIdCard);
    EXPECT_FALSE(idCard->userInteractionEnabled()) << "a known ID-card number is not edited";
    ui::test::tap(idCard);
    EXPECT_NE(ui::Keyboard::firstResponder(), idCard);
    // The countdown timer exists before any request but is paused.
    EXPECT_FALSE(binding->timer()->isRunning()) << "made paused";
    ui::test::screenshotWithKeyboard(window(), binding->fieldWithTag(KTBangdingViewController::kTagCodeField),
                                     QStringLiteral("account_binding_keyboard"));

    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagGetCode, "KRQM1060"));
    // A learner binding sends bindtype "1"; the teacher binding below sends "2".
    EXPECT_EQ(standin->requestsFor("KRQM1060")[0].params(),
              (QJsonObject{{"uid", kUid}, {"icard", kIdCard}, {"bindtype", "1"}}));
    // Right after the answer the title reads 60s. The first tick comes at once (59s), 58 s later
    // it reads 1s, and one second after that it reads "重发" and the button is ready again. Further
    // time changes nothing.
    EXPECT_EQ(codeTitle(binding), QStringLiteral("60s"));
    EXPECT_FALSE(codeButtonReady(binding));
    advance(0);
    EXPECT_EQ(codeTitle(binding), QStringLiteral("59s")) << "the first step comes at once";
    ui::test::screenshot(window(), QStringLiteral("account_binding_counting"));
    advance(58000);
    EXPECT_EQ(codeTitle(binding), QStringLiteral("1s"));
    EXPECT_FALSE(codeButtonReady(binding));
    advance(1000);
    EXPECT_EQ(codeTitle(binding), QStringLiteral("重发"));
    EXPECT_TRUE(codeButtonReady(binding));
    EXPECT_EQ(binding->codeButton()->titleColorForState(ui::ControlState::Normal), QColor(Qt::white));
    advance(5000);
    EXPECT_EQ(codeTitle(binding), QStringLiteral("重发"));

    // Asked again, it counts from 60 again on the same timer.
    const ui::Timer* timer = binding->timer();
    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagGetCode, "KRQM1060"));
    EXPECT_EQ(codeTitle(binding), QStringLiteral("60s"));
    advance(0);
    EXPECT_EQ(codeTitle(binding), QStringLiteral("59s"));
    EXPECT_EQ(binding->timer(), timer);
    EXPECT_EQ(standin->requestsFor("KRQM1060").size(), 2);
}

TEST_F(ProfileScreenTest, RefusedOrFailedCodeRequestMakesTheButtonReadyAtOnce)
{
    // With no stored ID-card number, the field starts empty and can be edited.
    KTBangdingViewController* binding =
        openBinding(openSelf(User{.icard = QJsonValue::Null}), KTSelfViewController::kTagBindTeacher);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->lab_Title()->text(), QStringLiteral("绑定教练"));
    ui::TextField* idCard = binding->fieldWithTag(KTBangdingViewController::kTagIdCardField);
    EXPECT_TRUE(idCard->text().isEmpty());
    EXPECT_TRUE(idCard->userInteractionEnabled());

    ui::ProgressHUD::clearHistory();
    // An empty ID card is caught locally: an overlay error, no request, and the button stays
    // ready.
    ui::test::tapTag(binding->view(), KTBangdingViewController::kTagGetCode);
    EXPECT_EQ(ui::test::lastOverlayError(), QStringLiteral("请填写您的身份证号"));
    EXPECT_FALSE(requestStarted());
    EXPECT_TRUE(codeButtonReady(binding));

    setField(binding, KTBangdingViewController::kTagIdCardField, QStringLiteral("33010619990101888X"));
    // A refusal (code "0") sets "重发" at once and shows a refusal alert. Dismissing it keeps the
    // binding screen, and the count does not resume.
    answer("KRQM1060", standin::Reply::answer("0", "身份证号与账号不符"));
    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagGetCode, "KRQM1060"));
    EXPECT_EQ(standin->requestsFor("KRQM1060")[0].params().value("bindtype"), QJsonValue("2"));
    EXPECT_EQ(codeTitle(binding), QStringLiteral("重发"));
    EXPECT_TRUE(codeButtonReady(binding));
    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("身份证号与账号不符"));
    EXPECT_EQ(alert->tag(), KTBangdingViewController::kTagRefusalAlert);
    ui::test::pressAlertButton(QStringLiteral("确定"));
    processEvents();
    EXPECT_EQ(nav->topViewController(), binding);
    advance(3000);
    EXPECT_EQ(codeTitle(binding), QStringLiteral("重发")) << "the countdown stays paused";

    standin::Reply broken;
    broken.transport = standin::Reply::Transport::Close;
    answer("KRQM1060", broken);
    ui::ProgressHUD::clearHistory();
    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagGetCode, "KRQM1060"));
    EXPECT_EQ(ui::test::lastOverlayError(), QStringLiteral("获取信息失败，请检查网络"));
    EXPECT_EQ(codeTitle(binding), QStringLiteral("重发"));
    EXPECT_TRUE(codeButtonReady(binding));
}

// Checks run in order: an empty code first, then whether the typed code matches the one sent. Both
// run locally, before any bind request.
TEST_F(ProfileScreenTest, BindChecksRunInOrderAndACodeHoldsForItsIdCardOnly)
{
    KTBangdingViewController* binding =
        openBinding(openSelf(User{.icard = QJsonValue::Null}), KTSelfViewController::kTagBindTeacher);
    ASSERT_NE(binding, nullptr);
    const int idCard = KTBangdingViewController::kTagIdCardField;
    const int code = KTBangdingViewController::kTagCodeField;
    // Fills both fields, taps bind, and returns the overlay error the tap left.
    auto bind = [&](const char* card, const char* typed) {
        setField(binding, idCard, QString::fromUtf8(card));
        setField(binding, code, QString::fromUtf8(typed));
        ui::ProgressHUD::clearHistory();
        ui::test::tapTag(binding->view(), KTBangdingViewController::kTagBind);
        return ui::test::lastOverlayError();
    };
    EXPECT_EQ(bind("330106199901011234", ""), QStringLiteral("请填写您收到的验证码"));
    // With no code requested yet, any typed code counts as wrong.
    EXPECT_EQ(bind("330106199901011234", "135790"), QStringLiteral("验证码填写错误")) << "no code yet";
    EXPECT_FALSE(requestStarted());

    answer("KRQM1060", standin::Reply::answer("1", "", QJsonArray{QJsonObject{{"smscode", 135790}}}));
    setField(binding, idCard, QStringLiteral("330106199901011234"));
    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagGetCode, "KRQM1060"));
    EXPECT_EQ(bind("330106199901011234", "135791"), QStringLiteral("验证码填写错误"));
    EXPECT_EQ(bind("330106199901011234", " 135790"), QStringLiteral("验证码填写错误"));
    // The right code typed with a different ID-card number than it was requested for also fails.
    EXPECT_EQ(bind("330106199901019999", "135790"), QStringLiteral("验证码填写错误"))
        << "the code was sent for another ID-card number";
    EXPECT_FALSE(requestStarted());
    processEvents();
    EXPECT_TRUE(standin->requestsFor("KRQM1065").isEmpty());

    // Refused by the service: nothing changes.
    answer("KRQM1065", standin::Reply::answer("0", "该身份证号已绑定其他账号"));
    // Snapshot of what is stored before the refused bind, compared afterwards.
    const Stored before = stored();
    setField(binding, idCard, QStringLiteral("330106199901011234"));
    setField(binding, code, QStringLiteral("135790"));
    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagBind, "KRQM1065"));
    EXPECT_EQ(standin->requestsFor("KRQM1065")[0].params(),
              (QJsonObject{{"uid", kUid}, {"icard", "330106199901011234"}, {"bindtype", "2"}}));
    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("该身份证号已绑定其他账号"));
    EXPECT_EQ(alert->tag(), KTBangdingViewController::kTagRefusalAlert);
    ui::test::pressAlertButton(QStringLiteral("确定"));
    processEvents();
    EXPECT_EQ(nav->topViewController(), binding);
    // The in-memory role stays the default user's app01_nm after a refusal.
    EXPECT_EQ(KTSingletonClass::shareSingletonClass()->obj_UserInfo()->firstUserApp()->str_appcode(),
              QStringLiteral("app01_nm"));
    EXPECT_EQ(stored(), before);
}

TEST_F(ProfileScreenTest, AcceptedBindingChangesTheRoleInMemoryOnly)
{
    // A coach binding as learner, and a learner binding as coach, swap both the personal-page rows
    // and the root sections. A user with no applications keeps both buttons and no sections.
    const struct {
        const char* what;
        std::optional<QString> appcode;
        int button;
        Rows rows;
        std::pair<bool, bool> sections;
        const char* screenshot;
    } cases[] = {
        {"a coach binds as learner", QStringLiteral("app02_nm"), KTSelfViewController::kTagBindStudent,
         {true, false, false, true}, {true, false}, "account_binding_done"},
        {"a learner binds as coach", QStringLiteral("app01_nm"), KTSelfViewController::kTagBindTeacher,
         {false, true, true, false}, {false, true}, nullptr},
        {"a user without applications keeps none", std::nullopt, KTSelfViewController::kTagBindStudent,
         {false, true, false, true}, {false, false}, nullptr},
    };
    root = launchSignedIn(User{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case signs in again with its own appcode and no other field changed.
        signInAgain(User{.appcode = c.appcode});
        KTBangdingViewController* binding =
            openBinding(choose<KTSelfViewController>(root, QStringLiteral("个人资料")), c.button);
        ASSERT_NE(binding, nullptr);
        const Stored before = stored();
        ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagGetCode, "KRQM1060"));
        setField(binding, KTBangdingViewController::kTagCodeField, QStringLiteral("135790"));  // the demo code
        ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagBind, "KRQM1065"));
        ui::AlertView* alert = ui::test::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
        EXPECT_EQ(alert->message(), QStringLiteral("绑定成功"));
        EXPECT_EQ(alert->tag(), KTBangdingViewController::kTagDoneAlert);
        if (c.screenshot)
            ui::test::screenshot(window(), QString::fromUtf8(c.screenshot));
        ui::test::pressAlertButton(QStringLiteral("确定"));
        advance(500);

        // Pressing "确定" on the done alert pops back to the personal page, which shows the new role
        // rows.
        auto* self = qobject_cast<KTSelfViewController*>(nav->topViewController());
        ASSERT_NE(self, nullptr) << "the binding screen pops back to the personal page";
        EXPECT_EQ(rows(self), c.rows);
        if (c.rows.learnerLabel) {
            EXPECT_EQ(self->lab_BangStudent()->text(), QStringLiteral("已绑定李明"));
        }
        if (c.rows.coachLabel) {
            EXPECT_EQ(self->lab_BandTeacher()->text(), QStringLiteral("已绑定李明"));
        }
        // Pops without animation so the root's section buttons can be read at once.
        nav->popToRootViewController(false);
        processEvents();
        EXPECT_EQ(rootSections(), c.sections);
        // The role change lives only in memory: storage is unchanged and the application count
        // stays one, or zero when none was given.
        EXPECT_EQ(stored(), before) << "nothing is written";
        EXPECT_TRUE(KTSingletonClass::shareSingletonClass()->obj_UserInfo()->arr_userapps().size()
                    == (c.appcode ? 1 : 0));
    }
}

TEST_F(ProfileScreenTest, BindingScreenLeftMidCountdownIsNeverCalledAgain)
{
    KTSelfViewController* self = openSelf();
    // Guarded, so the screen's deletion after going back can be seen.
    QPointer<KTBangdingViewController> binding = openBinding(self, KTSelfViewController::kTagBindTeacher);
    ASSERT_NE(binding, nullptr);
    ASSERT_TRUE(tapAndWait(binding->view(), KTBangdingViewController::kTagGetCode, "KRQM1060"));
    // Going back 10 s into the 60 s countdown destroys the screen. The two remaining minutes pass
    // without anything being pushed over the personal page.
    advance(10000);
    ui::test::tapTag(binding->view(), KTBangdingViewController::kTagBack);
    advance(500);
    processEvents();
    EXPECT_TRUE(binding.isNull());
    advance(120000);
    EXPECT_EQ(nav->topViewController(), self);
}

}  // namespace
