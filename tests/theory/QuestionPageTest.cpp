// The question page shared by the practice and exam screens: judging an answer once, the
// confirm button of multiple choice, and where the page puts things.
#include "platform/views/Font.h"
#include "platform/navigation/Screen.h"
#include "platform/views/TextLayout.h"
#include "platform/navigation/Window.h"
#include "theory/Subject1PraViewController.h"
#include "theory/Subject4ExamViewController.h"
#include "theory/Subject4PraViewController.h"
#include "theory/TheoryScreens.h"

using namespace theorytest;

namespace {

const QStringList kOptions{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")};

struct JudgeCase {
    const char* name;
    QString kind;
    QString answer;
    int tap;
    QString verdict;
    QString wrongText;  // label -3 as drawn
};

}  // namespace

// Subject one: choice questions answer with a letter; true/false with "Y"/"N", shown as
// "A"/"B" after a wrong answer. The first tap decides; later taps change nothing.
TEST_F(TheoryScreenTest, SubjectOneJudgesTheFirstTapOnly)
{
    const QList<JudgeCase> cases{
        {"choice right", "1", "C", 2, "right", "回答错误，正确答案是C"},
        {"choice wrong", "1", "C", 0, "wrong", "回答错误，正确答案是C"},
        {"true, tap true", "0", "Y", 0, "right", "回答错误，正确答案是A"},
        {"true, tap false", "0", "Y", 1, "wrong", "回答错误，正确答案是A"},
        {"false, tap false", "2", "N", 1, "right", "回答错误，正确答案是B"},
        {"false, tap true", "", "N", 0, "wrong", "回答错误，正确答案是B"},
        {"no answer in the bank", "1", QString(), 0, "wrong", "回答错误，正确答案是"},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        useSubject1({{c.kind, QStringLiteral("题目"), QString(), kOptions, c.answer}});
        auto* screen = open<Subject1PraViewController>();
        const int rows = rowCount(screen);
        EXPECT_EQ(rows, c.kind == "1" ? 4 : 2);
        EXPECT_EQ(header(screen), c.kind == "1" ? "1.选择题" : "1.判断题");
        EXPECT_EQ(verdict(screen), "");
        EXPECT_EQ(label(screen, Page::WrongLabelTag)->text(), c.wrongText);

        tapOption(screen, c.tap);
        EXPECT_EQ(verdict(screen), c.verdict);
        EXPECT_TRUE(checked(screen, c.tap));
        EXPECT_TRUE(screen->isAnswered());

        const int other = (c.tap + 1) % rows;
        tapOption(screen, other);
        tapOption(screen, c.tap);
        EXPECT_EQ(verdict(screen), c.verdict);
        EXPECT_FALSE(checked(screen, other));
        EXPECT_EQ(label(screen, Page::ExplanationTag), nullptr);  // subject one never explains
        navigation()->popViewController(false);
    }
}

// Subject four: single choice and true/false ("A"/"B") decide at once and explain a wrong
// answer; a right answer never shows the explanation.
TEST_F(TheoryScreenTest, SubjectFourJudgesAndExplainsWrongAnswers)
{
    const QList<JudgeCase> cases{
        {"single right", "0", "B", 1, "right", "回答错误，正确答案是B"},
        {"single wrong", "0", "B", 3, "wrong", "回答错误，正确答案是B"},
        {"true, tap true", "1", "A", 0, "right", "回答错误，正确答案是A"},
        {"true, tap false", "1", "A", 1, "wrong", "回答错误，正确答案是A"},
        {"false, tap false", "1", "B", 1, "right", "回答错误，正确答案是B"},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        useSubject4({{c.kind, "0", QStringLiteral("题目"), QString(), kOptions, c.answer, QStringLiteral("因为如此")}});
        auto* screen = open<Subject4PraViewController>();
        EXPECT_EQ(rowCount(screen), c.kind == "0" ? 4 : 2);
        EXPECT_EQ(header(screen), c.kind == "0" ? "1.单选题" : "1.判断题");
        EXPECT_EQ(label(screen, Page::ExplanationTag)->text(), "最佳解释\n因为如此");

        tapOption(screen, c.tap);
        EXPECT_EQ(verdict(screen), c.verdict);
        EXPECT_EQ(shown(screen, Page::ExplanationTag), c.verdict == "wrong");
        tapOption(screen, (c.tap + 1) % rowCount(screen));
        EXPECT_EQ(verdict(screen), c.verdict);
        navigation()->popViewController(false);
    }
}

// Multiple choice: taps toggle the rows, OK judges the chosen letters in A-to-D order,
// whatever order they were tapped in; nothing chosen is wrong.
TEST_F(TheoryScreenTest, MultipleChoiceIsJudgedByTheConfirmButton)
{
    struct Case {
        const char* name;
        QString answer;
        QList<int> taps;
        QString verdict;
    };
    const QList<Case> cases{
        {"C then A", "AC", {2, 0}, "right"},
        {"D, B, A", "ABD", {3, 1, 0}, "right"},
        {"one too few", "ABD", {0, 1}, "wrong"},
        {"one too many", "AC", {0, 1, 2}, "wrong"},
        {"A twice unmarks it", "AC", {0, 0}, "wrong"},
        {"A twice, then C and A", "AC", {0, 0, 2, 0}, "right"},
        {"nothing chosen", "AC", {}, "wrong"},
        {"nothing chosen, no answer in the bank", QString(), {}, "wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSubject4({{"2", "0", QStringLiteral("多选"), QString(), kOptions, c.answer, QStringLiteral("解释")}});
        auto* screen = open<Subject4PraViewController>();
        EXPECT_EQ(header(screen), "1.多选题");
        ASSERT_EQ(rowCount(screen), 4);
        for (int row : c.taps)
            tapOption(screen, row);
        EXPECT_EQ(verdict(screen), "") << "a tap alone never judges";
        EXPECT_FALSE(screen->isAnswered());
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(checked(screen, row), c.taps.count(row) % 2 == 1) << "row " << row;

        confirm(screen);
        EXPECT_EQ(verdict(screen), c.verdict);
        EXPECT_EQ(shown(screen, Page::ExplanationTag), c.verdict == "wrong");
        EXPECT_TRUE(screen->isAnswered());

        // Answered: rows and OK do nothing more.
        tapOption(screen, 3);
        EXPECT_EQ(checked(screen, 3), c.taps.count(3) % 2 == 1);
        confirm(screen);
        EXPECT_EQ(verdict(screen), c.verdict);
        navigation()->popViewController(false);
    }
}

// The OK button belongs to multiple choice only; an unknown kind shows no header, two rows,
// and can only be marked, never answered.
TEST_F(TheoryScreenTest, ConfirmButtonAndUnknownKinds)
{
    useSubject4({{"2", "0", "多选", QString(), kOptions, "AB", "x"},
                 {"0", "0", "单选", QString(), kOptions, "A", "x"},
                 {"2", "0", "多选", QString(), kOptions, "AB", "x"},
                 {"1", "0", "判断", QString(), {}, "A", "x"},
                 {"2", "0", "多选", QString(), kOptions, "AB", "x"},
                 {"7", "0", "未知", QString(), kOptions, "A", "x"}});
    auto* screen = open<Subject4PraViewController>();
    ui::View* ok = screen->view()->viewWithTag(Page::OkButtonTag);
    ASSERT_NE(ok, nullptr);
    const QList<bool> okShown{true, false, true, false, true, false};
    for (int i = 0; i < okShown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ok->isVisibleTo(screen->view()), okShown[i]);
        if (i == okShown.size() - 1)
            break;
        if (okShown[i])
            confirm(screen);
        else
            tapOption(screen, 0);
        next(screen);
    }
    EXPECT_EQ(header(screen), "");
    EXPECT_EQ(questionText(screen), "未知");
    EXPECT_EQ(rowCount(screen), 2);
    tapOption(screen, 0);
    tapOption(screen, 1);
    EXPECT_TRUE(checked(screen, 0));
    EXPECT_TRUE(checked(screen, 1));
    EXPECT_EQ(verdict(screen), "");
    EXPECT_FALSE(screen->isAnswered());
    const int before = prompts();
    next(screen);
    EXPECT_EQ(prompts(), before + 1);
    EXPECT_EQ(questionText(screen), "未知");
}

// Where a subject-one page puts things, with and without a picture, on both screen heights.
// The page lies in the scroll view, sized to its verdict.
TEST_F(TheoryScreenTest, SubjectOnePageGeometry)
{
    struct Case {
        const char* name;
        float screenHeight;
        QString type;
        QString photo;
        bool picture;
    };
    const QString question = QStringLiteral("在这种情况下，驾驶人应当怎样做？这是一道比较长的题目，需要两行以上才能放下。");
    const QList<Case> cases{
        {"choice with a picture", 568, "1", "s1_sign", true},
        {"true/false, empty picture name", 568, "0", "", false},
        {"choice, NULL picture name", 568, "1", QString(), false},
        {"short screen, picture", 480, "0", "s1_sign", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Screen::main().setSize({320, c.screenHeight});
        window()->fitToScreen();
        useSubject1({{c.type, question, c.photo, {"一", "二", QString(), QString()}, "A"}});
        auto* screen = open<Subject1PraViewController>();
        const float W = 320, H = c.screenHeight;
        ui::View* p = page(screen);
        ASSERT_NE(p, nullptr);
        auto* scroll = qobject_cast<ui::ScrollView*>(p->superview()->superview());
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->frame(), (ui::Rect{0, 64, W, H - 114}));

        const QList<ui::Label*> texts = labels(screen);
        EXPECT_EQ(texts[0]->frame(), (ui::Rect{10, 10, W - 20, 20}));
        const float h = ui::TextLayout::heightForWidth(question, ui::systemFont(14), W - 20);
        EXPECT_GT(h, 30);
        EXPECT_EQ(texts[1]->frame(), (ui::Rect{10, 35, W - 20, h}));
        EXPECT_EQ(texts[1]->numberOfLines(), 0);

        float y = 35 + h + 10;
        QList<ui::ImageView*> pictures;
        for (ui::View* sub : p->subviews())
            if (auto* image = qobject_cast<ui::ImageView*>(sub))
                pictures << image;
        EXPECT_EQ(pictures.size(), c.picture ? 1 : 0);
        if (c.picture) {
            EXPECT_EQ(pictures[0]->frame(), (ui::Rect{10, y, W - 20, 80}));
            EXPECT_EQ(pictures[0]->contentMode(), ui::ContentMode::ScaleAspectFit);
            y += 90;
        }
        const int rows = c.type == "1" ? 4 : 2;
        ASSERT_EQ(rowCount(screen), rows);
        for (int i = 0; i < rows; ++i) {
            ui::Button* button = optionButton(screen, i);
            EXPECT_EQ(button->frame(), (ui::Rect{0, 0, W, 44}));
            EXPECT_EQ(button->superview()->frame(), (ui::Rect{0, y + 44 * i, W, 44}));
            auto* check = button->superview()->viewWithTag<ui::ImageView>(Page::CheckImageTag + i);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->frame(), (ui::Rect{10, 12, 20, 20}));
        }
        const QStringList rowTexts = c.type == "1" ? QStringList{"A:一", "B:二", "C:", "D:"}
                                                   : QStringList{"A.正确", "B.错误"};
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(texts[2 + i]->text(), rowTexts[i]);
            EXPECT_EQ(texts[2 + i]->frame(), (ui::Rect{40, 3, W - 50, 38}));
            EXPECT_EQ(texts[2 + i]->numberOfLines(), 2);
        }
        EXPECT_EQ(label(screen, Page::RightLabelTag)->frame(), (ui::Rect{10, y + 44 * rows, W - 50, 30}));
        EXPECT_EQ(label(screen, Page::WrongLabelTag)->frame(), (ui::Rect{10, y + 44 * rows, W - 50, 30}));
        EXPECT_EQ(p->frame(), (ui::Rect{0, 0, W, y + 44 * rows + 40}));
        EXPECT_EQ(scroll->contentSize().height, y + 44 * rows + 40);
        navigation()->popViewController(false);
    }
}

// On a 480-point screen a long subject-one question with a picture is taller than the room
// between the bars: the page scrolls, and the verdict can be brought fully into view.
TEST_F(TheoryScreenTest, SubjectOneVerdictIsNeverClippedOnAShortScreen)
{
    const QString longQuestion = QStringLiteral(
        "驾驶机动车在道路上行驶时，遇到前方路口信号灯为黄灯持续闪烁，且路口右侧有行人正在通过人行横道，"
        "左侧有非机动车准备横穿道路，驾驶人应当怎样做才符合安全文明驾驶的要求？");
    struct Case {
        const char* name;
        const char* screenshot;
        int tapped;  // the option the learner taps (the answer is "A")
        const char* verdict;
    };
    const QList<Case> cases{
        {"wrong answer", "theory_subject1_short_screen_wrong", 3, "wrong"},
        {"right answer", "theory_subject1_short_screen_right", 0, "right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Screen::main().setSize({320, 480});
        window()->fitToScreen();
        useSubject1({{"1", longQuestion, "s1_sign", {"减速慢行，注意避让", "鸣喇叭催促", "加速通过", "停车等待"}, "A"}});
        auto* screen = open<Subject1PraViewController>();
        ui::View* p = page(screen);
        ASSERT_NE(p, nullptr);
        auto* scroll = qobject_cast<ui::ScrollView*>(p->superview()->superview());
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->contentSize().height, scroll->frame().height) << "taller than the room: it scrolls";

        tapOption(screen, c.tapped);
        EXPECT_EQ(verdict(screen), c.verdict);
        ui::Label* shownVerdict =
            label(screen, QString(c.verdict) == "right" ? Page::RightLabelTag : Page::WrongLabelTag);
        ASSERT_NE(shownVerdict, nullptr);
        // Everything of the page lies within what can be scrolled to.
        EXPECT_LE(shownVerdict->frame().y + shownVerdict->frame().height, scroll->contentSize().height);
        EXPECT_LE(shownVerdict->frame().y + shownVerdict->frame().height, p->frame().height);

        // Scrolled to the verdict, it is wholly inside the visible part, above the foot bar.
        scroll->scrollRectToVisible(shownVerdict->frame(), false);
        ui::test::processEvents();
        const float top = shownVerdict->frame().y - scroll->contentOffset().y;
        EXPECT_GE(top, 0);
        EXPECT_LE(top + shownVerdict->frame().height, scroll->frame().height);
        EXPECT_LE(scroll->frame().y + scroll->frame().height, 480 - 50) << "the foot bar does not cover it";
        ui::test::screenshot(window(), c.screenshot);
        navigation()->popViewController(false);
    }
}

// A subject-four page lies in the scroll view, sized to its last label; a video takes 160
// points (plus 10) and a picture 80 (plus 10).
TEST_F(TheoryScreenTest, SubjectFourPageGeometry)
{
    struct Case {
        const char* name;
        QString kind;
        QString media;
        float mediaHeight;
    };
    const QList<Case> cases{
        {"single choice, video", "0", "2", 160},
        {"true/false, picture", "1", "1", 80},
        {"multiple choice, no media", "2", "0", 0},
    };
    const QString explanation = QStringLiteral("这是解释，它很长很长，需要好几行才能写完，所以标签的高度要按文字来量。");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSubject4({{c.kind, c.media, QStringLiteral("题目"), "clip", kOptions, "A", explanation}});
        auto* screen = open<Subject4PraViewController>();
        ui::View* p = page(screen);
        ASSERT_NE(p, nullptr);
        auto* scroll = qobject_cast<ui::ScrollView*>(p->superview()->superview());
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->frame(), (ui::Rect{0, 64, 320, 568 - 114}));

        const float h = ui::TextLayout::heightForWidth(QStringLiteral("题目"), ui::systemFont(14), 300);
        float y = 35 + h + 10;
        if (c.mediaHeight > 0) {
            if (c.media == "2") {
                ASSERT_NE(screen->currentPlayer(), nullptr);
                EXPECT_EQ(screen->currentPlayer()->view()->frame(), (ui::Rect{10, y, 300, 160}));
                EXPECT_EQ(screen->currentPlayer()->view()->superview(), p);
            }
            y += c.mediaHeight + 10;
        } else {
            EXPECT_EQ(screen->currentPlayer(), nullptr);
        }
        const int rows = c.kind == "1" ? 2 : 4;
        EXPECT_EQ(optionButton(screen, 0)->superview()->frame().y, y);
        const float e = ui::TextLayout::heightForWidth("最佳解释\n" + explanation, ui::systemFont(14), 300);
        EXPECT_EQ(label(screen, Page::ExplanationTag)->frame(), (ui::Rect{10, y + 44 * rows + 30, 300, e}));
        const float height = y + 44 * rows + 30 + e + 10;
        EXPECT_EQ(p->frame(), (ui::Rect{0, 0, 320, height}));
        EXPECT_EQ(scroll->contentSize(), (ui::Size{320, height}));
        navigation()->popViewController(false);
    }
}
