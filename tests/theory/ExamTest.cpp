// Mock exams: the running score, the end of an exam, restart and back, and the result screen.
#include "platform/views/AlertView.h"
#include "platform/scenes/Storyboard.h"
#include "theory/Subject1SucViewController.h"
#include "theory/Subject4ExamViewController.h"
#include "theory/SubjectExamViewController.h"
#include "theory/TheoryScreens.h"

#include <QPointer>
#include <QSet>

using namespace theorytest;

namespace {

class ExamTest : public TheoryScreenTest {
protected:
    static QString score(Page* screen)
    {
        auto* lab = screen->outlet<ui::Label>(QStringLiteral("rightLab"));
        return lab ? lab->text() : QString();
    }
    // Answers the question on screen (right or wrong; the fixtures' answer is A) and moves on.
    static void answerAndNext(Page* screen, bool right)
    {
        tapOption(screen, right ? 0 : 1);
        next(screen);
    }
    Subject1SucViewController* result() const
    {
        return qobject_cast<Subject1SucViewController*>(navigation()->topViewController());
    }
    static QString resultText(Subject1SucViewController* screen, const char* outlet)
    {
        auto* lab = screen->outlet<ui::Label>(QString::fromLatin1(outlet));
        return lab ? lab->text() : QString();
    }
    static bool resultShows(Subject1SucViewController* screen, const char* outlet)
    {
        ui::View* v = screen->outlet(QString::fromLatin1(outlet));
        return v && v->isVisibleTo(screen->view());
    }
    static QSet<QString> drawn(Page* screen)
    {
        QSet<QString> set;
        for (const QuestionCard& card : screen->questions())
            set.insert(card.text);
        return set;
    }
};

}  // namespace

// A right answer adds the subject's points, a wrong one nothing; answering twice counts once.
TEST_F(ExamTest, RightAnswersAddTheSubjectsPoints)
{
    useSubject1(numberedSubject1(120));
    useSubject4(numberedSubject4(60));
    auto* one = open<SubjectExamViewController>();
    EXPECT_EQ(score(one), "得分：0");
    EXPECT_EQ(one->questions().size(), 100);
    tapOption(one, 0);
    tapOption(one, 0);
    EXPECT_EQ(score(one), "得分：1");
    next(one);
    tapOption(one, 2);
    EXPECT_EQ(score(one), "得分：1");
    back(one);

    auto* four = open<Subject4ExamViewController>();
    EXPECT_EQ(four->questions().size(), 50);
    tapOption(four, 0);
    EXPECT_EQ(score(four), "得分：2");
    next(four);
    tapOption(four, 3);
    next(four);
    tapOption(four, 0);
    EXPECT_EQ(score(four), "得分：4");
}

TEST_F(ExamTest, MultipleChoiceScoresOnceInTheSubjectFourExam)
{
    useSubject4({{"2", "0", "多选", QString(), {"甲", "乙", "丙", "丁"}, "BD", "x"}});
    auto* exam = open<Subject4ExamViewController>();
    tapOption(exam, 3);
    tapOption(exam, 1);
    EXPECT_EQ(score(exam), "得分：0");
    confirm(exam);
    confirm(exam);
    EXPECT_EQ(score(exam), "得分：2");
}

// Next on the last answered question opens the result with the score; before that question
// is answered next only prompts.
TEST_F(ExamTest, SubjectOneExamEndsAfterQuestion100)
{
    useSubject1(numberedSubject1(130));
    auto* exam = open<SubjectExamViewController>();
    for (int i = 0; i < 99; ++i)
        answerAndNext(exam, i % 10 != 0);  // 10 wrong
    EXPECT_EQ(header(exam), "100.选择题");
    next(exam);
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(navigation()->topViewController(), exam);
    answerAndNext(exam, true);

    Subject1SucViewController* shown = result();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pageType(), 0u);
    EXPECT_EQ(shown->showPoint(), 90);
    EXPECT_EQ(resultText(shown, "titleLab"), "科一模拟考试结果");
    EXPECT_TRUE(resultShows(shown, "sucView"));
    EXPECT_FALSE(resultShows(shown, "failView"));
    EXPECT_EQ(resultText(shown, "sucPointLab"), "90");
    EXPECT_EQ(navigation()->viewControllers(), (QList<ui::ViewController*>{home(), exam, shown}));
    EXPECT_EQ(header(exam), "100.选择题");  // left as it was below the result
}

TEST_F(ExamTest, FortyFiveRightOfFiftyPassSubjectFour)
{
    useSubject4(numberedSubject4(80));
    auto* exam = open<Subject4ExamViewController>();
    for (int i = 0; i < 50; ++i)
        answerAndNext(exam, i >= 5);
    Subject1SucViewController* shown = result();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pageType(), 1u);
    EXPECT_EQ(resultText(shown, "titleLab"), "科四模拟考试结果");
    EXPECT_TRUE(resultShows(shown, "sucView"));
    EXPECT_EQ(resultText(shown, "sucPointLab"), "90");
}

// The pass mark is 90 for both subjects; the other outcome stays hidden.
TEST_F(ExamTest, ResultDecisionTable)
{
    struct Case {
        unsigned pageType;
        int point;
        const char* title;
        bool pass;
    };
    const QList<Case> cases{
        {0, 89, "科一模拟考试结果", false}, {0, 90, "科一模拟考试结果", true},
        {0, 0, "科一模拟考试结果", false},  {0, 100, "科一模拟考试结果", true},
        {1, 88, "科四模拟考试结果", false}, {1, 90, "科四模拟考试结果", true},
        {2, 89, "科四模拟考试结果", false}, {7, 96, "科四模拟考试结果", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageType << "/" << c.point);
        auto* screen = qobject_cast<Subject1SucViewController*>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "Subject1SucViewController"));
        ASSERT_NE(screen, nullptr);
        screen->setPageType(c.pageType);
        screen->setShowPoint(c.point);
        showRoot(screen);
        EXPECT_EQ(resultText(screen, "titleLab"), QString::fromUtf8(c.title));
        EXPECT_EQ(resultShows(screen, "sucView"), c.pass);
        EXPECT_EQ(resultShows(screen, "failView"), !c.pass);
        EXPECT_EQ(resultText(screen, c.pass ? "sucPointLab" : "failPointLab"), QString::number(c.point));
        EXPECT_EQ(resultText(screen, c.pass ? "failPointLab" : "sucPointLab"), "");
    }
}

// A bank smaller than the exam ends the exam after its last question; back on the result
// goes to the root of the stack, past the page that opened the exam, taking the exam along.
TEST_F(ExamTest, ShortBankEndsAfterItsLastQuestionAndResultBackReturnsToTheRoot)
{
    useSubject1(numberedSubject1(3));
    open<SubjectExamViewController>();
    navigation()->popViewController(false);
    auto* section = new ui::ViewController();  // stands for the practice section page
    navigation()->pushViewController(section, false);
    QPointer<SubjectExamViewController> exam = open<SubjectExamViewController>();
    EXPECT_EQ(exam->questions().size(), 3);
    answerAndNext(exam, true);
    answerAndNext(exam, false);
    answerAndNext(exam, true);
    QPointer<Subject1SucViewController> shown = result();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->showPoint(), 2);
    EXPECT_TRUE(resultShows(shown, "failView"));
    EXPECT_EQ(resultText(shown, "failPointLab"), "2");

    ui::test::tapTag(shown->view(), 19911022);
    EXPECT_EQ(navigation()->viewControllers(), (QList<ui::ViewController*>{home()}));
    ui::test::processEvents();
    EXPECT_TRUE(exam.isNull());
    EXPECT_TRUE(shown.isNull());
}

// The result's own button goes the same way.
TEST_F(ExamTest, ResultButtonReturnsToTheRoot)
{
    useSubject4(numberedSubject4(1));
    auto* exam = open<Subject4ExamViewController>();
    answerAndNext(exam, true);
    ASSERT_NE(result(), nullptr);
    ui::test::tapTag(result()->view(), 19911023);
    EXPECT_EQ(navigation()->viewControllers(), (QList<ui::ViewController*>{home()}));
}

// A confirmed restart draws a new set and starts again from question 1 with no score;
// cancelled it changes nothing.
TEST_F(ExamTest, RestartDrawsANewSet)
{
    useSubject1(numberedSubject1(400));
    auto* exam = open<SubjectExamViewController>();
    const QSet<QString> first = drawn(exam);
    for (int i = 0; i < 4; ++i)
        answerAndNext(exam, true);
    tapOption(exam, 0);
    EXPECT_EQ(score(exam), "得分：5");

    tapScene(exam, Page::RestartButtonTag);
    ASSERT_NE(ui::test::topAlert(), nullptr);
    EXPECT_EQ(ui::test::topAlert()->title(), "提示");
    EXPECT_EQ(ui::test::topAlert()->message(), "确定要重新模拟考试吗？");
    ui::test::pressAlertButton("取消");
    EXPECT_EQ(header(exam), "5.选择题");
    EXPECT_EQ(score(exam), "得分：5");

    tapScene(exam, Page::RestartButtonTag);
    ui::test::pressAlertButton("确定");
    EXPECT_EQ(header(exam), "1.选择题");
    EXPECT_EQ(score(exam), "得分：0");
    EXPECT_EQ(verdict(exam), "");
    EXPECT_EQ(exam->questions().size(), 100);
    EXPECT_NE(drawn(exam), first);
    EXPECT_EQ(questionText(exam), exam->questions().first().text);
}

// Back leaves without asking; the next visit is a new exam with a new set.
TEST_F(ExamTest, BackDiscardsTheExam)
{
    useSubject4(numberedSubject4(300));
    QPointer<Subject4ExamViewController> exam = open<Subject4ExamViewController>();
    const QSet<QString> first = drawn(exam);
    answerAndNext(exam, true);
    back(exam);
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    EXPECT_EQ(navigation()->topViewController(), home());
    ui::test::processEvents();
    EXPECT_TRUE(exam.isNull());

    auto* again = open<Subject4ExamViewController>();
    EXPECT_EQ(header(again), "1.单选题");
    EXPECT_EQ(score(again), "得分：0");
    EXPECT_NE(drawn(again), first);
}

TEST_F(ExamTest, UnreadableBankNeverReachesTheResult)
{
    Subject1DB::setBankPathForTesting("/nonexistent/subject_1.sqlite");
    auto* exam = open<SubjectExamViewController>();
    EXPECT_EQ(page(exam), nullptr);
    EXPECT_EQ(score(exam), "得分：0");
    for (int i = 0; i < 3; ++i)
        next(exam);
    EXPECT_EQ(prompts(), 3);
    EXPECT_EQ(navigation()->topViewController(), exam);
}
