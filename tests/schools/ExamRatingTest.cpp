// The exam rating: header lines, star rows by subject, the comment box and its lift, the
// checks, submission and the way to the complaint form.
#include "RatingFixture.h"

#include "platform/views/AlertView.h"
#include "schools/ExamCommentViewController.h"
#include "shared/CommentBox.h"
#include "schools/KTComplaintViewController.h"

using namespace schools_test;

namespace {

QJsonObject exam(int subject)
{
    return QJsonObject{{"examroom", "新津科目三考场"}, {"examtime", "2015-09-01 08:30"}, {"subject", QString::number(subject)},
                       {"status", "1"}, {"examorderid", QStringLiteral("xueyuan01-%1").arg(subject)}};
}

class ExamRatingTest : public RatingTest {
protected:
    // `reply` none: whatever the stand-in has installed answers.
    ExamCommentViewController* openRating(const QJsonObject& record, const std::optional<standin::Reply>& reply)
    {
        if (reply)
            answer("KRQM3087", *reply);
        rating = open<ExamCommentViewController>("ExamCommentViewController",
                                                 [&](ExamCommentViewController* s) { s->setExamDic(record); });
        EXPECT_TRUE(waitForAnswer("KRQM3087"));
        return rating;
    }
    ExamCommentViewController* openUnrated(int subject)
    {
        return openRating(exam(subject), standin::Reply::answer("1", ""));
    }
    ui::View* row(int i) const { return rating->outlet(QStringLiteral("xing%1_view").arg(i)); }
    ui::TextView* box() const { return rating->outlet<ui::TextView>("commentTv"); }
    ui::View* boxBg() const { return rating->outlet("commentTvBg"); }
    ui::Button* submit() const { return rating->outlet<ui::Button>("commetnBtn"); }
    QString label(const char* name) const { return rating->outlet<ui::Label>(name)->text(); }
    void tapStar(int rowIndex, int tag) { ui::test::tapStar(row(rowIndex), tag); }
    // Ends the editing the way a user does: a tap on an empty place of the screen.
    void tapEmptyPlace()
    {
        ui::test::tapAt(window(), {300, 175});
        ui::test::processEvents();
        ui::test::advance(200);
    }

    ExamCommentViewController* rating = nullptr;
};

}  // namespace

TEST_F(ExamRatingTest, ChecksInOrderAndNothingIsSent)
{
    enum class Box { Untouched, TypedThenEmptied, EditingEmpty };
    struct Case {
        const char* name;
        int subject;
        std::vector<int> rows;
        Box box;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no star", 1, {}, Box::Untouched, "考场情况未评价"},
        {"examiners missing", 2, {1}, Box::Untouched, "考场人员未评价"},
        {"subject 3 without the safety row", 3, {1, 2}, Box::Untouched, "安全人员未评价"},
        {"subject 3 safety only", 3, {3}, Box::Untouched, "考场情况未评价"},
        {"box untouched", 4, {1, 2}, Box::Untouched, "评论内容不能为空！"},
        {"subject 3 box untouched", 3, {1, 2, 3}, Box::Untouched, "评论内容不能为空！"},
        {"typed then emptied", 1, {1, 2}, Box::TypedThenEmptied, "评论内容不能为空！"},
        {"still editing, empty", 2, {1, 2}, Box::EditingEmpty, "评论内容不能为空！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openUnrated(c.subject);
        for (int i : c.rows)
            tapStar(i, 13);
        if (c.box == Box::TypedThenEmptied) {
            typeIntoBox(box(), "好");
            box()->setText(QString());
            tapEmptyPlace();
            EXPECT_EQ(box()->text(), CommentBox::placeholder());
            EXPECT_EQ(box()->textColor(), CommentBox::placeholderColor());
        } else if (c.box == Box::EditingEmpty) {
            ui::test::tap(box());
            ui::test::processEvents();
            EXPECT_TRUE(box()->isFirstResponder());
            EXPECT_EQ(box()->text(), "");
        }
        ui::ProgressHUD::clearHistory();
        rating->commentBtnClick(submit());
        EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
        EXPECT_EQ(ui::ProgressHUD::currentText(), c.message);
        EXPECT_EQ(sentCount("KRQM3086"), 0);
        ui::test::advance(5000);
    }
}

TEST_F(ExamRatingTest, SafetyRowOnlyForSubjectThreeAndTheSubmission)
{
    for (int subject : {1, 2, 3, 4}) {
        SCOPED_TRACE(subject);
        openUnrated(subject);
        EXPECT_EQ(row(3)->hidden(), subject != 3);
        EXPECT_FALSE(submit()->hidden());
        EXPECT_TRUE(box()->userInteractionEnabled());
        tapStar(1, 14);
        tapStar(2, 11);
        if (subject == 3)
            tapStar(3, 12);
        typeIntoBox(box(), "考官很耐心 ");
        if (subject == 3) {
            ui::test::screenshot(window(), "exam_rating_subject3_lifted");
            ui::test::screenshotWithKeyboard(window(), box(), "exam_rating_subject3_keyboard");
        }
        const qsizetype before = sentCount("KRQM3086");
        ui::test::tap(submit());
        ASSERT_TRUE(waitForAnswer("KRQM3086", before + 1));
        const QJsonObject expected{{"uid", kUid}, {"schoolcode", "JX028010"},
                                   {"examid", QStringLiteral("xueyuan01-%1").arg(subject)}, {"roomstar", "5"},
                                   {"examinerstar", "2"}, {"saferstar", subject == 3 ? "3" : "0"},
                                   {"commnet", "考官很耐心 "}};
        EXPECT_EQ(lastParams("KRQM3086"), expected);
        // The fixture-less stand-in refuses: the alert, the inputs kept.
        ASSERT_NE(ui::test::topAlert(), nullptr);
        EXPECT_EQ(ui::test::topAlert()->tag(), 19951023);
        ui::test::pressAlertButton("确定");
        EXPECT_EQ(top(), rating);
        EXPECT_EQ(box()->text(), "考官很耐心 ");
    }

    // Accepted: "评价成功" and back to the screen below.
    answer("KRQM3086", standin::Reply::answer("1", ""));
    const qsizetype before = sentCount("KRQM3086");
    ui::test::tap(submit());
    ASSERT_TRUE(waitForAnswer("KRQM3086", before + 1));
    ui::test::processEvents();
    EXPECT_EQ(ui::test::lastOverlaySuccess(), "评价成功");
    ui::test::advance(1000);
    EXPECT_EQ(top(), opener);
}

TEST_F(ExamRatingTest, BoxLiftsWhileEditedAndKeepsItsPlaceholder)
{
    openUnrated(3);
    EXPECT_EQ(box()->text(), CommentBox::placeholder());
    EXPECT_EQ(box()->textColor(), QColor::fromRgbF(217 / 255.0, 217 / 255.0, 217 / 255.0));
    EXPECT_EQ(box()->frame(), ExamCommentViewController::kRestingTv);

    ui::test::tap(box());
    ui::test::processEvents();
    EXPECT_EQ(box()->text(), "");
    EXPECT_EQ(box()->textColor(), QColor(Qt::black));
    EXPECT_EQ(box()->frame(), (ui::Rect{21, 229, 276, 72}));
    EXPECT_EQ(boxBg()->frame(), (ui::Rect{12, 224, 291, 84}));

    ui::test::typeInto(box()->textEdit(), "排队时间太长");
    tapEmptyPlace();
    EXPECT_FALSE(box()->isFirstResponder());
    EXPECT_EQ(box()->text(), "排队时间太长");
    EXPECT_EQ(box()->frame(), (ui::Rect{24, 366, 276, 72}));
    EXPECT_EQ(boxBg()->frame(), (ui::Rect{15, 361, 291, 84}));

    // Editing again keeps the text typed before.
    ui::test::tap(box());
    ui::test::processEvents();
    EXPECT_EQ(box()->text(), "排队时间太长");
}

TEST_F(ExamRatingTest, HeaderLines)
{
    struct Case {
        const char* name;
        QJsonValue score;  // undefined: no entry
        QString line;
    };
    const std::vector<Case> cases = {
        {"score", "96", "得分：96"},
        {"number", 88, "得分：88"},
        {"absent", QJsonValue::Undefined, "得分：等待考试"},
        {"null", QJsonValue::Null, "得分：等待考试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject record = exam(3);
        record["status"] = "3";
        if (!c.score.isUndefined())
            record["score"] = c.score;
        openRating(record, standin::Reply::answer("1", ""));
        EXPECT_EQ(label("kcLab"), "考场：新津科目三考场");
        EXPECT_EQ(label("sjLab"), "时间：2015-09-01 08:30");
        EXPECT_EQ(label("kmLab"), "科目：科目三");
        EXPECT_EQ(label("ztLab"), QStringLiteral("状态：%1").arg(KTSingletonClass::cacluteExamStatus("3")));
        EXPECT_EQ(label("dfLab"), c.line);
        EXPECT_EQ(lastParams("KRQM3087"),
                  (QJsonObject{{"uid", kUid}, {"schoolcode", "JX028010"}, {"examid", "xueyuan01-3"}}));
    }
}

TEST_F(ExamRatingTest, EarlierRatingReadOnlyAndComplaintInEveryState)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool rated;
        bool refusalAlert;  // the refusal's alert comes up; no stars at all
    };
    const std::vector<Case> cases = {
        {"rated", [this] {
             answer("KRQM3087", standin::Reply::answer("1", "", {QJsonObject{{"roomstar", "4"}, {"examinerstar", 2},
                                                                             {"saferstar", QJsonValue::Null},
                                                                             {"commnet", "考场很规范"}}}));
         }, true, false},
        {"unrated", [this] { answer("KRQM3087", standin::Reply::answer("1", "")); }, false, false},
        {"refused", [this] { answer("KRQM3087", standin::Reply::answer("0", "暂无记录")); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        rating = open<ExamCommentViewController>("ExamCommentViewController",
                                                 [](ExamCommentViewController* s) { s->setExamDic(exam(3)); });
        ASSERT_TRUE(waitForAnswer("KRQM3087", sentCount("KRQM3087")));
        if (c.refusalAlert) {
            ASSERT_NE(ui::test::topAlert(), nullptr);
            ui::test::pressAlertButton("确定");
            for (int i = 1; i <= 3; ++i)
                EXPECT_EQ(row(i)->findChildren<ui::ImageView*>().size() + size_t(starButtonCount(row(i))), 0u);
            EXPECT_TRUE(submit()->hidden());
        }
        if (c.rated) {
            EXPECT_EQ(StarRow::litCount(row(1)), 4);
            EXPECT_EQ(StarRow::litCount(row(2)), 2);
            EXPECT_EQ(StarRow::litCount(row(3)), 0);
            EXPECT_EQ(pictureCount(row(3)), 5);
            EXPECT_FALSE(row(3)->hidden());
            EXPECT_TRUE(submit()->hidden());
            EXPECT_EQ(box()->text(), "考场很规范");
            EXPECT_EQ(box()->textColor(), QColor(Qt::black));
            ui::test::tap(box());
            ui::test::processEvents();
            EXPECT_FALSE(box()->isFirstResponder());
            ui::test::screenshot(window(), "exam_rating_rated");
        }
        ui::test::tap(rating->outlet<ui::Button>("tousuButton"));
        ui::test::processEvents();
        auto* form = qobject_cast<KTComplaintViewController*>(top());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->titleType(), "投诉考试");
        EXPECT_EQ(form->examid(), "xueyuan01-3");
    }
}

// The box of a rating given earlier neither scrolls nor takes input, so a comment of any length
// shows its start as an alert would, cut at 2,000 characters with "…"; a short one shows whole.
TEST_F(ExamRatingTest, AnEarlierLongCommentShowsItsStart)
{
    const QString start = QStringLiteral("考场很规范");
    const QString comment = start + QString(200000, QLatin1Char('x'));
    answer("KRQM3087", standin::Reply::answer("1", "", {QJsonObject{{"roomstar", "4"}, {"examinerstar", "2"},
                                                                    {"commnet", comment}}}));
    rating = open<ExamCommentViewController>("ExamCommentViewController",
                                             [](ExamCommentViewController* s) { s->setExamDic(exam(3)); });
    ASSERT_TRUE(waitForAnswer("KRQM3087"));
    EXPECT_EQ(box()->text(), comment.left(2000) + QChar(0x2026));
    EXPECT_EQ(StarRow::litCount(row(1)), 4);
}

TEST_F(ExamRatingTest, DemoExamRatedWithItsComment)
{
    installDemo();
    openRating(exam(1), std::nullopt);
    EXPECT_TRUE(submit()->hidden());
    EXPECT_FALSE(box()->text().isEmpty());
    EXPECT_NE(box()->text(), CommentBox::placeholder());
    EXPECT_EQ(StarRow::litCount(row(1)), 4);
}
