// Sequential practice: the position kept between visits, restart, and the end of the bank.
#include "platform/views/AlertView.h"
#include "theory/Subject1PraViewController.h"
#include "theory/Subject4PraViewController.h"
#include "theory/TheoryScreens.h"

using namespace theorytest;

namespace {

class PracticeTest : public TheoryScreenTest {
protected:
    static QString stored(const QString& key) { return ui::UserDefaults::standard().stringForKey(key); }
    static void store(const QString& value, const QString& key)
    {
        ui::UserDefaults::standard().setString(value, key);
    }
    // Taps the right option (the fixture's answer is always A).
    static void answer(Page* screen) { tapOption(screen, 0); }
};

}  // namespace

TEST_F(PracticeTest, FirstVisitShowsTheFirstQuestion)
{
    useSubject1(numberedSubject1(20));
    auto* screen = open<Subject1PraViewController>();
    EXPECT_EQ(header(screen), "1.选择题");
    EXPECT_EQ(questionText(screen), "第1题");
    EXPECT_FALSE(screen->isAnswered());
}

// Next moves on only from an answered question; back stores the position of the question on
// screen, answered or not, and the next visit shows that question again, unanswered.
TEST_F(PracticeTest, BackStoresThePositionAndTheNextVisitResumes)
{
    useSubject1(numberedSubject1(20));
    store("12", "Subject1Pra");
    auto* screen = open<Subject1PraViewController>();
    EXPECT_EQ(header(screen), "13.选择题");
    EXPECT_EQ(questionText(screen), "第13题");

    next(screen);
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(questionText(screen), "第13题");

    answer(screen);
    EXPECT_EQ(verdict(screen), "right");
    back(screen);
    EXPECT_EQ(navigation()->topViewController(), home());
    EXPECT_EQ(stored("Subject1Pra"), "12");

    ui::UserDefaults::resetStandard();  // what was stored was written out
    EXPECT_EQ(stored("Subject1Pra"), "12");
    screen = open<Subject1PraViewController>();
    EXPECT_EQ(questionText(screen), "第13题");
    EXPECT_EQ(verdict(screen), "");
    EXPECT_FALSE(screen->isAnswered());

    answer(screen);
    next(screen);
    EXPECT_EQ(header(screen), "14.选择题");
    EXPECT_EQ(verdict(screen), "");
    answer(screen);
    next(screen);
    back(screen);
    EXPECT_EQ(stored("Subject1Pra"), "14");
}

// Only the back button stores; the two subjects keep their own positions.
TEST_F(PracticeTest, OnlyBackStoresAndEachSubjectKeepsItsOwn)
{
    useSubject1(numberedSubject1(10));
    useSubject4(numberedSubject4(10));
    store("3", "Subject1Pra");
    auto* one = open<Subject1PraViewController>();
    answer(one);
    next(one);
    EXPECT_EQ(questionText(one), "第5题");
    navigation()->popViewController(false);  // left some other way
    EXPECT_EQ(stored("Subject1Pra"), "3");

    auto* four = open<Subject4PraViewController>();
    EXPECT_EQ(questionText(four), "第1题");
    answer(four);
    next(four);
    back(four);
    EXPECT_EQ(stored("Subject4Pra"), "1");
    EXPECT_EQ(stored("Subject1Pra"), "3");

    one = open<Subject1PraViewController>();
    EXPECT_EQ(questionText(one), "第4题");
}

// A stored value that is not a usable position starts at the first question.
TEST_F(PracticeTest, UnusableStoredPositionsStartAtTheFirstQuestion)
{
    struct Case {
        QString value;
        int position;
    };
    const QList<Case> cases{{QString(), 0}, {"", 0},   {"abc", 0}, {"-5", 0},  {"-1", 0},
                            {"7", 7},       {"7th", 7}, {" 7", 7},  {"3.9", 3}, {"+2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        if (c.value.isNull())
            ui::UserDefaults::standard().removeObjectForKey("Subject1Pra");
        else
            store(c.value, "Subject1Pra");
        EXPECT_EQ(TheoryPracticeViewController::storedPosition("Subject1Pra"), c.position);
    }
    useSubject1(numberedSubject1(5));
    store("-3", "Subject1Pra");
    auto* screen = open<Subject1PraViewController>();
    EXPECT_EQ(header(screen), "1.选择题");
    answer(screen);
    EXPECT_EQ(verdict(screen), "right");
    back(screen);
    EXPECT_EQ(stored("Subject1Pra"), "0");
}

// Restart asks first: confirmed it shows the first question unanswered and stores nothing;
// cancelled it leaves the page as it was.
TEST_F(PracticeTest, RestartAsksThenStartsAgain)
{
    useSubject4(numberedSubject4(10));
    store("5", "Subject4Pra");
    auto* screen = open<Subject4PraViewController>();
    answer(screen);

    tapScene(screen, Page::RestartButtonTag);
    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "确定要重新练习吗？");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"取消", "确定"}));
    ui::test::pressAlertButton("取消");
    EXPECT_EQ(questionText(screen), "第6题");
    EXPECT_EQ(verdict(screen), "right");
    EXPECT_TRUE(screen->isAnswered());

    tapScene(screen, Page::RestartButtonTag);
    ui::test::pressAlertButton("确定");
    EXPECT_EQ(header(screen), "1.单选题");
    EXPECT_EQ(questionText(screen), "第1题");
    EXPECT_EQ(verdict(screen), "");
    EXPECT_FALSE(screen->isAnswered());
    EXPECT_EQ(stored("Subject4Pra"), "5");
    back(screen);
    EXPECT_EQ(stored("Subject4Pra"), "0");
}

// Past the last question nothing more is drawn; the position keeps counting, is stored, and
// the next visit shows no question until restart.
TEST_F(PracticeTest, TheEndOfTheBank)
{
    useSubject1(numberedSubject1(3));
    store("2", "Subject1Pra");
    auto* screen = open<Subject1PraViewController>();
    answer(screen);
    next(screen);
    EXPECT_EQ(questionText(screen), "第3题");
    EXPECT_EQ(verdict(screen), "right");
    next(screen);
    EXPECT_EQ(prompts(), 0);
    back(screen);
    EXPECT_EQ(stored("Subject1Pra"), "4");

    screen = open<Subject1PraViewController>();
    EXPECT_EQ(page(screen), nullptr);
    next(screen);
    EXPECT_EQ(prompts(), 1);
    tapScene(screen, Page::RestartButtonTag);
    ui::test::pressAlertButton("确定");
    EXPECT_EQ(questionText(screen), "第1题");
}

// A bank that can't be read draws nothing; next prompts and back stores the position read.
TEST_F(PracticeTest, UnreadableBank)
{
    Subject4Db::setBankPathForTesting("/nonexistent/subject_4.sqlite");
    store("9", "Subject4Pra");
    auto* screen = open<Subject4PraViewController>();
    EXPECT_TRUE(screen->questions().isEmpty());
    EXPECT_EQ(page(screen), nullptr);
    next(screen);
    EXPECT_EQ(prompts(), 1);
    confirm(screen);  // hidden: nothing to confirm
    EXPECT_FALSE(screen->isAnswered());
    back(screen);
    EXPECT_EQ(stored("Subject4Pra"), "9");
}
