// Every screen that sends a request, opened against the demo world whose answers to that
// screen's own request codes are bad in one way (a refusal, wrong types, long texts, thousands
// of records, hostile texts, big pictures, transport faults, an answer that comes after the
// user left), then used as a person would: pulled down, scrolled to the end, filled in and
// tapped. Each case checks that the application is alive, that the main thread never stalled
// past a generous bound, that its peak memory stayed bounded, that the stored user record and
// settings read back whole, and that what it said to the user is readable text.
#include "app/KTSuperViewController.h"
#include "core/KTSingletonClass.h"
#include "core/KTUserInfo.h"
#include "core/QMBaseTool.h"
#include "core/QMUserModel.h"
#include "core/RememberedLogin.h"
#include "account/KTBangdingViewController.h"
#include "account/KTForgetViewController.h"
#include "account/KTRegistViewController.h"
#include "lessons/KTE_HistoryModel.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/HisInfoViewController.h"
#include "lessons/KTHistoryOrderViewController.h"
#include "lessons/KTOrdeDateViewController.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "lessons/KTTeacherDetailViewController.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "lessons/SingleStudyDetailViewController.h"
#include "lessons/StudyHisViewController.h"
#include "lessons/TeacherCommentViewController.h"
#include "platform/data/ImageLoader.h"
#include "platform/data/UserDefaults.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/lists/ScrollView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"
#include "platform/scenes/Storyboard.h"
#include "platform/system/Clock.h"
#include "platform/text/Keyboard.h"
#include "platform/views/AlertView.h"
#include "platform/views/AlertViewPrivate.h"
#include "platform/views/ProgressHUDPrivate.h"
#include "platform/views/Button.h"
#include "platform/views/ProgressHUD.h"
#include "platform/views/TextLayout.h"
#include "schools/CommentViewController.h"
#include "schools/ExamCommentViewController.h"
#include "schools/ExamPlanViewController.h"
#include "schools/KTComplaintViewController.h"
#include "schools/SchoolInfoViewController.h"
#include "standin/DemoWorld.h"
#include "standin/HostileAnswers.h"
#include "support/StandinTest.h"
#include "support/Sanitizer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using ui::test::kSanitized;

// Not speed limits: a main thread that does not come back within this long is taken for
// hung; a case that grows past this much resident memory has kept what it should not. A sound
// case peaks near 100 MB and stalls well under 100 ms; the sanitizer build is slower and keeps
// shadow memory beside every allocation.
constexpr qint64 kStallLimitMs = kSanitized ? 6000 : 2000;
constexpr qint64 kPeakResidentLimitKB = (kSanitized ? 1500 : 500) * 1024;
// How long a case waits for the screen to be done with its answers.
constexpr int kSettleMs = kSanitized ? 60000 : 30000;

const QString kUid = QStringLiteral("xueyuan01");

using Prepare = std::function<void(ui::ViewController*)>;

template <class Screen>
Prepare prepared(std::function<void(Screen*)> prepare)
{
    return [prepare](ui::ViewController* screen) {
        auto* typed = qobject_cast<Screen*>(screen);
        ASSERT_NE(typed, nullptr);
        prepare(typed);
    };
}

std::shared_ptr<KTE_TeacherModel> demoCoach()
{
    return KTE_TeacherModel::withAnswer(QJsonObject{{"coachid", "JL01001"}, {"coachname", "王建国"}}, "2");
}

std::shared_ptr<KTE_LearnTypeModel> demoType()
{
    return KTE_LearnTypeModel::withAnswer(QJsonObject{{"typeid", "1"}, {"typename", "普通班"}});
}

const QJsonObject kSchool{{"schoolcode", "JX028010"}, {"schoolname", "成都蜀风驾校"}};
const QJsonObject kExamPlace{{"name", "双流机动车驾驶人考试中心"}, {"examroomid", "KC028003"}, {"studentnum", "6027"},
                             {"passrate", "88.1"}, {"address", "成都市双流区西航港大道二段95号"}};
const QJsonObject kExam{{"examroom", "新津科目三考场"}, {"examtime", "2015-09-01 08:30"}, {"subject", "1"},
                        {"status", "1"}, {"examorderid", "xueyuan01-1"}};

// The demo coach's timetable for the demo training type.
const Prepare kDemoTimetable = prepared<KTTeacherOrderViewController>([](KTTeacherOrderViewController* s) {
    s->setAModel(demoCoach());
    s->setAModel_LearnType(demoType());
    s->setStr_SchoolCode("JX028010");
});

// One step of filling a form whose request needs proper input: what a person types and taps,
// ending with the tap that may send a request. Its answer is in before the next step.
using FormStep = std::function<void(ui::ViewController*)>;

// A screen of the table: how it is opened and which request codes are its own.
struct ScreenCase {
    const char* name;        // readable, part of the test's name
    const char* identifier;  // the storyboard's screen
    QStringList codes;       // the requests whose answers are spoiled
    Prepare prepare = {};    // what the screen is given before it loads
    const char* submit = nullptr;  // the button a person taps once the form is filled
    bool coach = false;            // signed in as the demo coach
    bool quiet = false;            // a failure leaves the list as it was, without a message
    bool signsIn = false;          // the answer names the user: the record is rewritten, not kept
    // The button of the opened screen that leads to the screen under test, tapped once the
    // opened screen's answers are in (a screen that lives on what its opener hands it).
    const char* through = nullptr;
    // The form filled step by step instead of one text in every empty field and `submit`.
    std::vector<FormStep> form = {};
};

// Types each text into the field with that tag under the page, then closes the keyboard as a
// person does to reach the button, and taps the button with that title.
void typeThenTap(ui::ViewController* page, const QList<std::pair<int, QString>>& fields, const char* button)
{
    for (const auto& [tag, text] : fields) {
        ui::View* field = page->view()->viewWithTag(tag);
        ASSERT_NE(field, nullptr) << "no field tagged " << tag;
        ui::test::typeInto(field, text);
    }
    ui::Keyboard::resignCurrent(false);
    ui::test::advance(400);
    ui::test::tapButton(page->view(), QString::fromUtf8(button));
}

// Registration: the disclaimer agreed to, a new account with its password typed twice.
const std::vector<FormStep> kRegistration{[](ui::ViewController* page) {
    ui::test::pressAlertButton(QStringLiteral("同意"));
    ui::test::advance(400);
    typeThenTap(page,
                {{KTRegistViewController::kTagAccountField, QStringLiteral("xueyuan02")},
                 {KTRegistViewController::kTagEmailField, QStringLiteral("liming@example.com")},
                 {KTRegistViewController::kTagPasswordField, QStringLiteral("654321")},
                 {KTRegistViewController::kTagPasswordAgainField, QStringLiteral("654321")}},
                "注 册");
}};

// Password reset: the code asked for, then typed as the message brought it, with a new
// password.
const std::vector<FormStep> kPasswordReset{
    [](ui::ViewController* page) {
        typeThenTap(page,
                    {{KTForgetViewController::kTagAccountField, kUid},
                     {KTForgetViewController::kTagAddressField, QStringLiteral("13800138000")},
                     {KTForgetViewController::kTagPasswordField, QStringLiteral("654321")}},
                    "获取验证码");
    },
    [](ui::ViewController* page) {
        auto* reset = qobject_cast<KTForgetViewController*>(page);
        ASSERT_NE(reset, nullptr);
        ui::test::typeInto(reset->codeField(), QStringLiteral("246810"));
        ui::Keyboard::resignCurrent(false);
        ui::test::advance(400);
        ui::test::tapButton(page->view(), QStringLiteral("确认重置"));
    },
};

// Binding as a learner, as the personal page opens it.
const Prepare kLearnerBinding = prepared<KTBangdingViewController>(
    [](KTBangdingViewController* s) { s->setStr_Title(KTBangdingViewController::kTitleLearner); });

// Account binding: the code asked for the ID-card number, then typed as the SMS brought it.
const std::vector<FormStep> kAccountBinding{
    [](ui::ViewController* page) {
        typeThenTap(page, {{KTBangdingViewController::kTagIdCardField, QStringLiteral("510104199001011234")}},
                    "获取验证码");
    },
    [](ui::ViewController* page) {
        typeThenTap(page, {{KTBangdingViewController::kTagCodeField, QStringLiteral("135790")}}, "绑 定");
    },
};

// The calendar: the first day the coach works, then the first class of that day booked.
const std::vector<FormStep> kCalendarBooking{[](ui::ViewController* page) {
    auto* calendar = qobject_cast<KTOrdeDateViewController*>(page);
    ASSERT_NE(calendar, nullptr);
    for (int i = 0; i < KTOrdeDateViewController::kDayCount; ++i) {
        ui::Button* day = calendar->dayButton(i);
        if (day && day->isEnabled()) {
            ui::test::tap(day);
            break;
        }
    }
    ASSERT_FALSE(calendar->arr_DataSource().isEmpty()) << "no day with a class";
    ui::test::tapButton(calendar->tabV_List()->cellForRowAtIndexPath({0, 0}), QStringLiteral("预约"));
}};

const ScreenCase kScreens[] = {
    {"Notifications", "KTNotificationViewController", {"KRQM1015"}},
    {"Feedback", "KTFeedBackViewController", {"KRQM1010"}, {}, "提交"},
    {"SignIn", "KTLoginViewController", {"KRQM1025"}, {}, "登 录", false, false, true},
    {"PasswordChange", "KTChangeViewController", {"KRQM1040"}, {}, "确认修改"},
    {"TrainingTypes", "KTLearnOrderViewController", {"KRQM3015"}},
    {"CoachList", "KTOrderTeacherViewController", {"KRQM3020"},
     prepared<KTOrderTeacherViewController>([](KTOrderTeacherViewController* s) { s->setAModel(demoType()); })},
    {"CoachPage", "KTTeacherDetailViewController", {"KRQM3025"},
     prepared<KTTeacherDetailViewController>([](KTTeacherDetailViewController* s) {
         s->setAModel(demoCoach());
         s->setStr_SchoolCode("JX028010");
     })},
    {"Timetable", "KTTeacherOrderViewController", {"KRQM3035"}, kDemoTimetable},
    {"MyBookings", "KTHistoryOrderViewController", {"KRQM3045", "KRQM3055"}},
    {"LessonRating", "TeacherCommentViewController", {"KRQM3060", "KRQM3065"},
     prepared<TeacherCommentViewController>([](TeacherCommentViewController* s) {
         s->setAMol(KTE_HistoryModel::withAnswer(QJsonObject{{"coachid", "JL01001"}, {"coachname", "王建国"},
                                                             {"date", "2016-03-01"}, {"starttime", "14:00"},
                                                             {"endtime", "15:00"}, {"orderid", "xueyuan01-H07"},
                                                             {"orderstatus", "2"}, {"schoolcode", "JX028010"},
                                                             {"commentStatus", "1"}}));
     })},
    {"TrainingHours", "TimeMangerViewController", {"KRQM3070"}},
    {"TrainingRecords", "StudyHisViewController", {"KRQM3075"},
     prepared<StudyHisViewController>([](StudyHisViewController* s) { s->setSubjectStr("2"); })},
    {"TrainingSchool", "SingleStudyDetailViewController", {"KRQM3080"},
     prepared<SingleStudyDetailViewController>([](SingleStudyDetailViewController* s) { s->setTrainschoolcode("JX028010"); })},
    {"CoachLessons", "TeachWorkViewController", {"KRQM4010", "KRQM405"}, {}, nullptr, true},
    {"CoachHistory", "TeachHistoryViewController", {"KRQM4015"}, {}, "搜索", true},
    {"CoachLearner", "HisInfoViewController", {"KRQM4020"},
     prepared<HisInfoViewController>([](HisInfoViewController* s) {
         s->setStudentuid("xueyuan01");
         s->setStuName("李明");
         s->setStartStr("2016-02-01");
         s->setEndStr("2016-03-07");
     }),
     nullptr, true},
    {"SchoolList", "SchoolSelViewController", {"KRQM3030"}, {}, nullptr, false, true},
    {"SchoolPage", "SchoolInfoViewController", {"KRQM3031"},
     prepared<SchoolInfoViewController>([](SchoolInfoViewController* s) { s->setSchoolDic(kSchool); })},
    {"SchoolSearch", "SearchListViewController", {"KRQM3032"}, {}, "搜索"},
    {"MyExams", "MyExamViewController", {"KRQM3085"}},
    {"ExamRating", "ExamCommentViewController", {"KRQM3086", "KRQM3087"},
     prepared<ExamCommentViewController>([](ExamCommentViewController* s) { s->setExamDic(kExam); })},
    {"ExamPlaces", "ExamListViewController", {"KRQM3090"}, {}, nullptr, false, true},
    {"ExamPlans", "ExamPlanViewController", {"KRQM3095", "KRQM30100"},
     prepared<ExamPlanViewController>([](ExamPlanViewController* s) { s->setExamDic(kExamPlace); })},
    {"SchoolsToRate", "SchoolCommentViewController", {"KRQM30110"}},
    {"SchoolRating", "CommentViewController", {"KRQM30115", "KRQM30120"},
     prepared<CommentViewController>([](CommentViewController* s) { s->setSchoolDic(kSchool); })},
    {"MyComplaints", "KTMyComplaintViewController", {"KRQM30130", "KRQM30135"}},
    // The new account's number becomes the remembered sign-in.
    {.name = "Registration", .identifier = "KTRegistViewController", .codes = {"KRQM1020"}, .signsIn = true,
     .form = kRegistration},
    // The code and the new password apart: a spoiled code answer leaves no code to type.
    {.name = "PasswordResetCode", .identifier = "KTForgetViewController", .codes = {"KRQM1031"}, .form = kPasswordReset},
    {.name = "PasswordReset", .identifier = "KTForgetViewController", .codes = {"KRQM1032"}, .form = kPasswordReset},
    // The code and the binding apart, as for the password reset.
    {.name = "AccountBindingCode", .identifier = "KTBangdingViewController", .codes = {"KRQM1060"},
     .prepare = kLearnerBinding, .form = kAccountBinding},
    {.name = "AccountBinding", .identifier = "KTBangdingViewController", .codes = {"KRQM1065"},
     .prepare = kLearnerBinding, .form = kAccountBinding},
    {.name = "SchoolComplaint", .identifier = "KTComplaintViewController", .codes = {"KRQM30125"},
     .prepare = prepared<KTComplaintViewController>([](KTComplaintViewController* s) {
         s->setTitleType(KTComplaintViewController::kSchoolType);
         s->setSchoolcode("JX028010");
         s->setSchoolname("成都蜀风驾校");
     }),
     .submit = "提交投诉"},
    {.name = "ExamComplaint", .identifier = "KTComplaintViewController", .codes = {"KRQM3089"},
     .prepare = prepared<KTComplaintViewController>([](KTComplaintViewController* s) {
         s->setTitleType(KTComplaintViewController::kExamType);
         s->setExamid("xueyuan01-1");
     }),
     .submit = "提交投诉"},
    // Reached from the timetable, whose answer it draws.
    {.name = "Calendar", .identifier = "KTTeacherOrderViewController", .codes = {"KRQM3040"}, .prepare = kDemoTimetable,
     .through = "日历", .form = kCalendarBooking},
    {.name = "HomeBanner", .identifier = "KTRootViewController", .codes = {"KRQM1070"}},
};

// A class of bad answers, as the stand-in names it; "late" is the demo answer held back until
// the user has left the screen.
struct AnswerCase {
    const char* answer;
    const char* name;  // readable, part of the test's name
    bool failure;      // the screen cannot show its records: the user is told something
};

const AnswerCase kAnswers[] = {
    {"refused", "Refused", true},
    {"long-message", "RefusedWithAMegabyteMessage", true},
    {"wrong-types", "WrongTypes", false},
    {"wrong-typed-fields", "WrongTypedFields", false},
    {"long-strings", "LongStrings", false},
    {"thousands", "ThousandsOfRecords", false},
    {"max-count", "MaxCountOfRecords", false},
    {"hostile-content", "HostileContent", false},
    {"big-pictures", "BigPictures", false},
    {"reset", "ConnectionReset", true},
    {"endless", "EndlessBody", true},
    {"garbage-status", "GarbageStatusLine", true},
    {"late", "LateAfterLeaving", false},
};

using Param = std::tuple<ScreenCase, AnswerCase>;

void PrintTo(const ScreenCase& screen, std::ostream* os)
{
    *os << screen.name;
}
void PrintTo(const AnswerCase& answer, std::ostream* os)
{
    *os << answer.answer;
}

qint64 peakResidentKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Starts the peak over from what is resident now.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The longest time the main thread went without running its event loop, measured by a timer
// that should fire every few milliseconds.
class StallWatch {
public:
    StallWatch()
    {
        clock_.start();
        QObject::connect(&tick_, &QTimer::timeout, [this] { beat(); });
        tick_.start(5);
    }
    qint64 longestMs()
    {
        beat();
        return longest_;
    }

private:
    void beat()
    {
        const qint64 now = clock_.elapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QElapsedTimer clock_;
    QTimer tick_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// What the overlay or an alert drew (its lines joined by line breaks) is readable: no more
// than a screen holds there, without control characters.
bool readable(const QString& drawn)
{
    if (drawn.size() > ui::TextLayout::kMaximumShownLength + 1)
        return false;
    for (const QChar c : drawn)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n'))
            return false;
    return true;
}

class HostileScreenTest : public ui::test::StandinTest, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        QMBaseTool::resetForTesting();
        ui::ImageLoader::shared().clearMemoryCache();
        ui::Clock::setNow(QDateTime(QDate(2016, 3, 7), QTime(9, 30), ui::Clock::timeZone()));
        standin->setNow(ui::Clock::now());
        standin::DemoWorld::install(*standin);
        seedHome();
        signIn(std::get<0>(GetParam()).coach);
        ui::ProgressHUD::clearHistory();
        // What the overlay draws of each message, read the moment it shows.
        ui::ProgressHUDPrivate::setShownHandler([this](ui::View* overlay) {
            if (ui::ProgressHUD::currentKind() != ui::ProgressHUD::Kind::Status)
                overlayDrawn << ui::test::drawnLines(overlay).join('\n');
        });
    }
    void TearDown() override
    {
        ui::ProgressHUDPrivate::setShownHandler({});
        QMBaseTool::resetForTesting();
        StandinTest::TearDown();
    }

    // A learner signed in on an earlier run: his record archived, remember-me on.
    static void seedHome()
    {
        auto user = QMBaseTool::currentUserInfo();
        user->setUid(kUid);
        user->setName(QStringLiteral("李明"));
        user->setHasLogin(true);
        QMBaseTool::saveUserInfo(user);
        ui::UserDefaults& defaults = ui::UserDefaults::standard();
        defaults.setBool(true, QLatin1String(RememberedLogin::kHaveSaveKey));
        defaults.setString(kUid, QLatin1String(RememberedLogin::kUidSaveKey));
        defaults.synchronize();
        // The password the forms are filled with, so that the old one checks out.
        RememberedLogin::remember(kUid, QStringLiteral("13800138000"));
    }
    static void expectHomeSound(bool signsIn)
    {
        QMBaseTool::resetForTesting();
        if (signsIn)
            EXPECT_FALSE(QMBaseTool::currentUserInfo()->uid().isEmpty()) << "the archived user record was damaged";
        else
            EXPECT_EQ(QMBaseTool::currentUserInfo()->uid(), kUid) << "the archived user record was damaged";
        // A sign-in archives the user's record as the answer gives it (up to the answer limit).
        EXPECT_LT(QFile(QMBaseTool::archivePath()).size(), signsIn ? 4 * 1024 * 1024 : 64 * 1024)
            << "an answer was archived whole";
        ui::UserDefaults::standard().synchronize();
        ui::UserDefaults::resetStandard();
        EXPECT_TRUE(ui::UserDefaults::standard().boolForKey(QLatin1String(RememberedLogin::kHaveSaveKey)));
        const QString remembered = ui::UserDefaults::standard().stringForKey(QLatin1String(RememberedLogin::kUidSaveKey));
        if (signsIn)
            EXPECT_FALSE(remembered.isEmpty()) << "the settings were damaged";
        else
            EXPECT_EQ(remembered, kUid) << "the settings were damaged";
    }

    static void signIn(bool coach)
    {
        const QString uid = coach ? QStringLiteral("jiaolian01") : kUid;
        const QJsonObject app = coach ? QJsonObject{{"appcode", "app02_nm"}, {"schoolcode", "JX028010"},
                                                    {"schoolname", "成都蜀风驾校"}, {"coachcode", "JL01001"}}
                                      : QJsonObject{{"appcode", "app01_nm"}, {"schoolcode", "JX028010"},
                                                    {"schoolname", "成都蜀风驾校"}};
        const QJsonObject record{{"uid", uid}, {"username", uid}, {"name", coach ? "王建国" : "李明"},
                                 {"moreschool", "1"}, {"userapps", QJsonArray{app}}};
        KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
        session->setObj_UserInfo(std::shared_ptr<KTUserInfo>(KTUserInfo::withAnswer(record)));
        session->setIsLogin(true);
    }

    ui::ViewController* open(const ScreenCase& screen)
    {
        nav = new ui::NavigationController(new KTSuperViewController());
        showRoot(nav);
        ui::ViewController* page =
            ui::Storyboard::storyboardWithName(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(
                QString::fromLatin1(screen.identifier));
        EXPECT_NE(page, nullptr) << screen.identifier;
        if (!page)
            return nullptr;
        if (screen.prepare)
            screen.prepare(page);
        nav->pushViewController(page, false);
        ui::test::processEvents();
        if (screen.through) {
            settle();
            ui::test::tapButton(page->view(), QString::fromUtf8(screen.through));
            ui::test::advance(500);
            EXPECT_NE(nav->topViewController(), page) << screen.through << " led nowhere";
            return nav->topViewController();
        }
        return page;
    }

    qsizetype requestsOf(const ScreenCase& screen) const
    {
        qsizetype count = 0;
        for (const QString& code : screen.codes)
            count += sentCount(code);
        return count;
    }

    // Lets the answers on their way arrive and what they scheduled run, the overlay's
    // messages included.
    void settle()
    {
        EXPECT_TRUE(ui::test::waitForIdle(kSettleMs));
        ui::test::advance(400);
        EXPECT_TRUE(ui::test::waitForIdle(kSettleMs));
    }

    // What a person does on the screen: pulls every list down, scrolls it to its end (loading
    // more), fills every field and taps the form's button.
    void actOn(QPointer<ui::ViewController> page, const ScreenCase& screen)
    {
        for (int round = 0; round < 2 && page; ++round) {
            for (ui::RefreshControl* refresh : page->view()->findChildren<ui::RefreshControl*>()) {
                refresh->startPullDownRefreshing();
                settle();
            }
            if (!page)
                return;
            for (ui::ScrollView* list : page->view()->findChildren<ui::ScrollView*>()) {
                if (!list->isVisible())
                    continue;
                const QPointer<ui::ScrollView> alive(list);
                list->setContentOffset(list->maximumContentOffset());
                settle();
                if (alive)
                    list->setContentOffset(list->minimumContentOffset());
                if (!page)
                    return;
            }
        }
        fillAndSend(page, screen, false);
        settle();
    }

    // What the user was shown, as drawn: the overlay's messages and the alerts on screen.
    QStringList shownMessages() const
    {
        QStringList shown = overlayDrawn;
        for (ui::AlertView* alert : ui::AlertViewPrivate::visibleAlerts())
            shown << ui::test::drawnLines(alert).join('\n');
        return shown;
    }
    // Whether the user was told something: an overlay message drawn, or an alert with a message.
    bool told() const
    {
        const auto said = [](const QString& text) { return !text.trimmed().isEmpty(); };
        if (std::any_of(overlayDrawn.begin(), overlayDrawn.end(), said))
            return true;
        const QList<ui::AlertView*> alerts = ui::AlertViewPrivate::visibleAlerts();
        return std::any_of(alerts.begin(), alerts.end(), [&](ui::AlertView* alert) { return said(alert->message()); });
    }

    // Fills the form as the screen asks, or every empty field, and taps the form's button.
    // Leaving early, the user stops at the first step that sent one of the screen's requests.
    void fillAndSend(QPointer<ui::ViewController> page, const ScreenCase& screen, bool leaving)
    {
        if (!page)
            return;
        if (!screen.form.empty()) {
            for (const FormStep& step : screen.form) {
                if (!page)
                    return;
                step(page);
                if (!leaving) {
                    settle();
                    continue;
                }
                // The answers to the other requests come; the user leaves once one of the
                // screen's own is on its way.
                ui::test::waitUntil([&] { return requestsOf(screen) > 0 || !ui::test::requestsInFlight(); });
                if (requestsOf(screen) > 0)
                    return;
                ui::test::advance(400);
            }
            return;
        }
        for (QWidget* editor : page->view()->findChildren<QWidget*>()) {
            if (!editor->isVisible() || !editor->isEnabled())
                continue;
            const auto* line = qobject_cast<QLineEdit*>(editor);
            const auto* plain = qobject_cast<QPlainTextEdit*>(editor);
            const auto* rich = qobject_cast<QTextEdit*>(editor);
            // Fields left empty, and the text boxes (whose hint may stand as their text).
            const bool empty = (line && line->text().isEmpty()) || plain || rich;
            if (empty) {
                editor->setFocus();
                ui::test::typeInto(editor, QStringLiteral("13800138000"));
            }
        }
        // The keyboard goes down first, as a person closes it to reach the button.
        ui::Keyboard::resignCurrent(false);
        ui::test::advance(400);
        if (screen.submit && page)
            if (ui::Button* button = ui::test::buttonTitled(page->view(), QString::fromUtf8(screen.submit)))
                ui::test::tap(button);
    }

    ui::NavigationController* nav = nullptr;
    QStringList overlayDrawn;
};

TEST_P(HostileScreenTest, StaysUpBoundedAndTellsTheUser)
{
    const ScreenCase& screen = std::get<0>(GetParam());
    const AnswerCase& answer = std::get<1>(GetParam());
    const bool late = QString::fromLatin1(answer.answer) == QStringLiteral("late");
    if (late) {
        for (const QString& code : screen.codes)
            standin->hold(code, 1000);
    } else {
        const standin::HostileAnswers::Case hostile = standin::HostileAnswers::named(QString::fromLatin1(answer.answer));
        ASSERT_FALSE(hostile.name.isEmpty()) << answer.answer;
        standin::HostileAnswers::install(*standin, hostile, screen.codes);
    }

    resetPeakResident();
    StallWatch stalls;
    QPointer<ui::ViewController> page = open(screen);
    ASSERT_TRUE(page);
    if (late) {
        // The screen asks (a form once filled in and sent), the user leaves before the answer
        // comes, then it comes.
        ui::test::waitUntil([&] { return requestsOf(screen) > 0 || !ui::test::requestsInFlight(); });
        if (requestsOf(screen) == 0) {
            ui::test::advance(400);
            fillAndSend(page, screen, true);
        }
        ui::test::waitUntil([&] { return requestsOf(screen) > 0; }, 5000);
        nav->popToRootViewController(false);
        ui::test::advance(500);
        for (const QString& code : screen.codes)
            standin->release(code);
        settle();
    } else {
        settle();
        actOn(page, screen);
        settle();
    }
    EXPECT_GT(requestsOf(screen), 0) << "the screen sent none of " << screen.codes.join(' ').toStdString()
                                     << "; it said: " << shownMessages().join(" | ").left(500).toStdString();

    const qint64 stall = stalls.longestMs();
    const qint64 peak = peakResidentKB();
    std::printf("[ measured ] %s %s: longest stall %lld ms, peak resident %lld KB\n", screen.name, answer.name,
                static_cast<long long>(stall), static_cast<long long>(peak));
    EXPECT_LT(stall, kStallLimitMs) << "the main thread stalled";
    EXPECT_LT(peak, kPeakResidentLimitKB) << "peak resident memory in KB";

    const QStringList shown = shownMessages();
    for (const QString& text : shown)
        EXPECT_TRUE(readable(text)) << "an unreadable message: " << text.left(200).toStdString();
    if (answer.failure && !screen.quiet) {
        EXPECT_TRUE(told()) << "the user was told nothing";
    }
    if (page)
        nav->popToRootViewController(false);
    ui::test::processEvents();
    expectHomeSound(screen.signsIn);
}

std::string caseName(const ::testing::TestParamInfo<Param>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Screens, HostileScreenTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kAnswers)), caseName);

}  // namespace
