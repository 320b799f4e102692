// The practice and exam screens on the banks that ship with the application: every shipped
// question can be answered right on its page, and its picture or video shows.
#include "platform/data/UserDefaults.h"
#include "theory/Subject1PraViewController.h"
#include "theory/Subject1SucViewController.h"
#include "theory/Subject4ExamViewController.h"
#include "theory/Subject4PraViewController.h"
#include "theory/SubjectExamViewController.h"
#include "theory/TheoryScreens.h"

using namespace theorytest;

namespace {

class ShippedQuestionsTest : public TheoryScreenTest {
protected:
    void SetUp() override
    {
        TheoryScreenTest::SetUp();
        if (Subject1DB::bankPath().isEmpty() || Subject4Db::bankPath().isEmpty())
            GTEST_SKIP() << "the question banks are not built";
    }

    // Answers the question on screen right, the way a learner would.
    static void answerRight(Page* screen)
    {
        const QuestionCard& card = screen->questions().at(screen->position());
        if (card.tap == QuestionCard::Tap::Toggle) {
            for (QChar letter : card.answer)
                tapOption(screen, letter.unicode() - 'A');
            confirm(screen);
            return;
        }
        const int row = int(card.letters.indexOf(card.answer));
        ASSERT_GE(row, 0) << "no option gives " << card.answer.toStdString() << " for " << card.text.toStdString();
        tapOption(screen, row);
    }
    template <class Exam> void passWithFullMarks(int length)
    {
        auto* exam = open<Exam>();
        ASSERT_EQ(exam->questions().size(), length);
        for (int i = 0; i < length; ++i) {
            SCOPED_TRACE(exam->questions().at(i).text.toStdString());
            answerRight(exam);
            ASSERT_EQ(verdict(exam), "right");
            next(exam);
        }
        auto* result = qobject_cast<Subject1SucViewController*>(navigation()->topViewController());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->showPoint(), 100);
        EXPECT_TRUE(result->outlet(QStringLiteral("sucView"))->isVisibleTo(result->view()));
    }
    template <class Practice> void walkAll()
    {
        auto* screen = open<Practice>();
        const int count = int(screen->questions().size());
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(screen->position(), i);
            SCOPED_TRACE(screen->questions().at(i).text.toStdString());
            EXPECT_FALSE(screen->questions().at(i).kindText.isEmpty());
            answerRight(screen);
            ASSERT_EQ(verdict(screen), "right");
            next(screen);
        }
        back(screen);
    }
    // The practice position of the first subject-one question whose picture name starts so.
    static int firstPicture(const QString& prefix)
    {
        const QList<QuestionCard> all = TheorySubject::subjectOne().allQuestions();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].media == QuestionCard::Media::Picture && all[i].mediaName.startsWith(prefix))
                return i;
        return -1;
    }
    // Opens the subject-one practice at position, checks that its picture is drawn on the page
    // and saves the screen as name.
    void showPictureQuestion(int position, const char* name)
    {
        ASSERT_GE(position, 0);
        ui::UserDefaults::standard().setString(QString::number(position), "Subject1Pra");
        auto* screen = open<Subject1PraViewController>();
        ASSERT_EQ(screen->position(), position);
        ui::ImageView* image = nullptr;
        for (ui::View* sub : page(screen)->subviews())
            if (auto* view = qobject_cast<ui::ImageView*>(sub))
                image = view;
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->image().isNull());
        EXPECT_TRUE(image->isVisibleTo(screen->view()));
        ui::test::screenshot(window(), name);
        back(screen);
    }
    // The practice position of the first question with this media.
    template <class Screen> int firstWith(QuestionCard::Media media)
    {
        const QList<QuestionCard> all = std::is_same_v<Screen, Subject1PraViewController>
                                            ? TheorySubject::subjectOne().allQuestions()
                                            : TheorySubject::subjectFour().allQuestions();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].media == media)
                return i;
        return -1;
    }
};

}  // namespace

// Practice walks every question of both banks; each takes its right answer.
TEST_F(ShippedQuestionsTest, EveryQuestionCanBeAnsweredRight)
{
    walkAll<Subject1PraViewController>();
    walkAll<Subject4PraViewController>();
}

TEST_F(ShippedQuestionsTest, FullMarksPassBothExams)
{
    passWithFullMarks<SubjectExamViewController>(100);
    navigation()->popToRootViewController(false);
    passWithFullMarks<Subject4ExamViewController>(50);
}

TEST_F(ShippedQuestionsTest, PicturesAndVideosShow)
{
    showPictureQuestion(firstWith<Subject1PraViewController>(QuestionCard::Media::Picture),
                        "theory_shipped_subject1_picture");

    const int video = firstWith<Subject4PraViewController>(QuestionCard::Media::Video);
    ASSERT_GE(video, 0);
    ui::VideoPlayer::setMediaBackendEnabled(true);
    ui::UserDefaults::standard().setString(QString::number(video), "Subject4Pra");
    auto* four = open<Subject4PraViewController>();
    ui::test::advance(100);
    ASSERT_NE(four->currentPlayer(), nullptr);
    EXPECT_TRUE(ui::test::waitUntil([&] { return four->currentPlayer()->hasVideoFrame(); }));
    ui::test::screenshot(window(), "theory_shipped_subject4_video");
}

// A lamp of the instrument panel and a police hand signal, as the learner meets them in practice.
TEST_F(ShippedQuestionsTest, DashboardLampAndHandSignalQuestionsShowTheirPictures)
{
    showPictureQuestion(firstPicture(QStringLiteral("s1_lamp_")), "theory_shipped_subject1_dashboard_lamp");
    showPictureQuestion(firstPicture(QStringLiteral("s1_gesture_")), "theory_shipped_subject1_police_gesture");
}

// A height-limit sign, a centre line that is solid on one side and broken on the other, and the
// pedals of a manual car, each on the page of the question that asks about it.
TEST_F(ShippedQuestionsTest, SignMarkingAndPedalQuestionsShowTheirPictures)
{
    showPictureQuestion(firstPicture(QStringLiteral("s1_sign_height_limit")), "theory_shipped_subject1_height_limit");
    showPictureQuestion(firstPicture(QStringLiteral("s1_mark_solid_broken_yellow")),
                        "theory_shipped_subject1_solid_broken_yellow");
    showPictureQuestion(firstPicture(QStringLiteral("s1_ctrl_pedals")), "theory_shipped_subject1_pedals");
}
