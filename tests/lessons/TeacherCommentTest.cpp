// The coach rating of a past booking: the read-only and the tappable form, the star rows, the
// checks, what is sent and what an answer leaves, the comment box and its two places.
#include "LessonsFixture.h"

#include "core/Read.h"
#include "lessons/KTE_HistoryModel.h"
#include "lessons/TeacherCommentViewController.h"
#include "platform/text/TextView.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "shared/CommentBox.h"
#include "shared/StarRow.h"
#include "support/Stars.h"

#include <QTextEdit>
#include <optional>

using namespace lessons_test;

namespace {

// A past booking of the learner at the second demo school (not his first one).
std::shared_ptr<KTE_HistoryModel> booking(const QJsonValue& commentStatus)
{
    QJsonObject entry{{"coachid", "JL00203"}, {"coachname", "马静"}, {"date", "2016-03-01"}, {"starttime", "14:00"},
                      {"endtime", "15:00"}, {"orderid", "xueyuan01-H07"}, {"orderstatus", "2"},
                      {"schoolcode", "JX028002"}, {"schoolname", "成都东门驾校"}, {"comment", ""}, {"reply", ""}};
    if (!commentStatus.isUndefined())
        entry["commentStatus"] = commentStatus;
    return KTE_HistoryModel::withAnswer(entry);
}

class TeacherCommentTest : public LessonsTest {
protected:
    void SetUp() override
    {
        LessonsTest::SetUp();
        ui::ProgressHUD::clearHistory();
    }
    // The rating of `record` with "KRQM3065" answered by `reply` (none: whatever is installed).
    TeacherCommentViewController* openRating(std::shared_ptr<KTE_HistoryModel> record,
                                             const std::optional<standin::Reply>& reply)
    {
        if (reply)
            answer("KRQM3065", *reply);
        const qsizetype before = sentCount("KRQM3065");
        rating = open<TeacherCommentViewController>("TeacherCommentViewController",
                                                    [&](TeacherCommentViewController* s) { s->setAMol(record); });
        EXPECT_TRUE(settle([&] { return sentCount("KRQM3065") > before; }));
        return rating;
    }
    TeacherCommentViewController* openUnrated()
    {
        return openRating(booking("0"), standin::Reply::answer("1", ""));
    }
    ui::View* row(int i) const { return rating->outlet(QStringLiteral("xing%1_view").arg(i)); }
    ui::TextView* box() const { return rating->outlet<ui::TextView>("commentTv"); }
    ui::View* boxBg() const { return rating->outlet("commentTvBg"); }
    ui::Button* submit() const { return rating->outlet<ui::Button>("commetnBtn"); }
    void tapStar(int rowIndex, int tag) { ui::test::tapStar(row(rowIndex), tag); }
    // A tap on an empty place of the screen (beside the header's labels).
    void tapEmptyPlace()
    {
        ui::test::tapAt(window(), {300, 140});
        ui::test::advance(200);
    }
    void typeIntoBox(const QString& text)
    {
        ui::test::tap(box());
        ui::test::processEvents();
        ui::test::typeInto(box()->textEdit(), text);
    }

    TeacherCommentViewController* rating = nullptr;
};

}  // namespace

TEST_F(TeacherCommentTest, TheBookingsStatusDecidesTheForm)
{
    const QJsonObject marks{{"skill", "4"}, {"attitude", 5}, {"health", "3"}, {"comment", "教练很耐心"}};
    struct Case {
        const char* name;
        QJsonValue status;  // undefined: no entry
        QJsonArray datas;
        bool readOnly;
        QList<int> lit;
        QString text;
    };
    const std::vector<Case> cases = {
        {"rated", "1", {marks}, true, {4, 5, 3}, "教练很耐心"},
        {"rated as a number, null comment",
         1,
         {QJsonObject{{"skill", 2}, {"attitude", "1"}, {"health", "5"}, {"comment", QJsonValue::Null}}},
         true,
         {2, 1, 5},
         ""},
        {"rated without a record", "1", {}, true, {0, 0, 0}, ""},
        {"rated, odd values",
         "1",
         {QJsonObject{{"skill", QJsonValue::Null}, {"attitude", "abc"}, {"health", QJsonArray{5}}, {"comment", 5}}},
         true,
         {0, 0, 0},
         "5"},
        {"rated, a record that is no record", "1", {QJsonValue("x")}, true, {0, 0, 0}, ""},
        {"unrated", "0", {}, false, {}, CommentBox::placeholder()},
        {"unrated, an answer with a record", "0", {marks}, false, {}, CommentBox::placeholder()},
        {"empty status", "", {}, false, {}, CommentBox::placeholder()},
        {"no status", QJsonValue::Undefined, {}, false, {}, CommentBox::placeholder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRating(booking(c.status), standin::Reply::answer("1", "", c.datas));
        // The booking's own school goes with the order, not the learner's first one.
        EXPECT_EQ(lastParams("KRQM3065"),
                  (QJsonObject{{"uid", "xueyuan01"}, {"schoolcode", "JX028002"}, {"orderid", "xueyuan01-H07"}}));
        EXPECT_EQ(rating->outlet<ui::Label>("nameLab")->text(), "马静");
        EXPECT_EQ(rating->outlet<ui::Label>("schoolNameLab")->text(), "成都东门驾校");
        EXPECT_EQ(rating->outlet<ui::Label>("timeLab")->text(), "2016-03-01(14:00--15:00)");
        EXPECT_EQ(submit()->hidden(), c.readOnly);
        EXPECT_EQ(box()->text(), c.text);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            if (c.readOnly) {
                EXPECT_EQ(ui::test::starPictureCount(row(i)), 5);
                EXPECT_EQ(ui::test::starButtonCount(row(i)), 0);
                EXPECT_EQ(StarRow::litCount(row(i)), c.lit[i - 1]);
            } else {
                EXPECT_EQ(ui::test::starButtonCount(row(i)), 5);
                EXPECT_EQ(StarRow::litCount(row(i)), 0);
                EXPECT_EQ(ui::test::starButton(row(i), 12)->frame(), (ui::Rect{160, 10, 24, 24}));
            }
        }
        if (c.readOnly) {
            EXPECT_EQ(box()->textColor(), QColor(Qt::black));
            ui::test::tap(box());
            ui::test::processEvents();
            EXPECT_FALSE(box()->isFirstResponder());
        } else {
            EXPECT_EQ(box()->textColor(), CommentBox::placeholderColor());
            ui::test::tap(box());
            ui::test::processEvents();
            EXPECT_TRUE(box()->isFirstResponder());
            rating->view()->endEditing();
        }
    }
}

TEST_F(TeacherCommentTest, ARatingThatCannotBeReadOffersNothingToRate)
{
    struct Case {
        const char* name;
        standin::Reply reply;
        QString alert;
        QString error;
    };
    const std::vector<Case> cases = {
        {"refused", standin::Reply::answer("0", "订单不存在"), "订单不存在", {}},
        {"failed", closed(), {}, "获取信息失败，请检查网络"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ProgressHUD::clearHistory();
        openRating(booking("0"), c.reply);
        EXPECT_EQ(ui::test::lastOverlayError(), c.error);
        ui::AlertView* alert = ui::test::topAlert();
        ASSERT_EQ(alert != nullptr, !c.alert.isNull());
        if (alert) {
            EXPECT_EQ(alert->title(), "温馨提示");
            EXPECT_EQ(alert->message(), c.alert);
            EXPECT_EQ(alert->tag(), 19951023);
            ui::test::pressAlertButton("确定");
        }
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(ui::test::starButtonCount(row(i)) + ui::test::starPictureCount(row(i)), 0);
        EXPECT_TRUE(submit()->hidden());
        EXPECT_EQ(nav->topViewController(), rating);
        ui::test::advance(3000);
    }
}

TEST_F(TeacherCommentTest, StarsRelightAndTheChecksComeInOrder)
{
    openUnrated();
    // The third star of the attitude row, then the first.
    tapStar(2, 12);
    EXPECT_EQ(rating->level2(), 3);
    EXPECT_EQ(StarRow::litCount(row(2)), 3);
    tapStar(2, 10);
    EXPECT_EQ(rating->level2(), 1);
    EXPECT_EQ(StarRow::litCount(row(2)), 1);
    EXPECT_EQ(ui::test::starButton(row(2), 10)->backgroundImageForState(ui::ControlState::Normal).name(),
              "Z_CommonImage_StarImgH_S");
    EXPECT_EQ(rating->level1(), 0);
    EXPECT_EQ(StarRow::litCount(row(1)), 0);

    enum class Box { Untouched, EditingEmpty, Blank };
    struct Case {
        const char* name;
        std::vector<int> rows;  // rows given a mark before the check
        Box box;
        QString message;
        const char* screenshot = nullptr;
    };
    const std::vector<Case> cases = {
        {"no skill mark, whatever else", {2, 3}, Box::Blank, "教学技能未评价"},
        {"no attitude mark", {1}, Box::Untouched, "服务态度未评价", "coach_rating_missing_mark"},
        {"no hygiene mark", {1, 2}, Box::Untouched, "车内卫生未评价"},
        {"the placeholder", {1, 2, 3}, Box::Untouched, "评论内容不能为空！"},
        {"still editing, empty", {1, 2, 3}, Box::EditingEmpty, "评论内容不能为空！"},
        {"only blanks", {1, 2, 3}, Box::Blank, "评论内容不能为空！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openUnrated();
        for (int i : c.rows)
            tapStar(i, 13);
        if (c.box == Box::EditingEmpty) {
            ui::test::tap(box());
            ui::test::processEvents();
            EXPECT_EQ(box()->text(), "");
        } else if (c.box == Box::Blank) {
            typeIntoBox(QStringLiteral("  \n "));
        }
        ui::ProgressHUD::clearHistory();
        ui::test::tap(submit());
        EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
        EXPECT_EQ(ui::ProgressHUD::currentText(), c.message);
        if (c.screenshot)
            ui::test::screenshot(window(), c.screenshot);
        EXPECT_EQ(sentCount("KRQM3060"), 0);
        ui::test::advance(5000);
    }
}

TEST_F(TeacherCommentTest, SubmissionSendsTheBookingAndItsMarksAndAnAcceptedOneRatesTheBooking)
{
    auto record = booking("0");
    openRating(record, standin::Reply::answer("1", ""));
    tapStar(1, 14);
    tapStar(2, 10);
    tapStar(3, 12);
    typeIntoBox(QStringLiteral(" 教练讲得很细\n下次还约 "));
    ui::test::screenshot(window(), "coach_rating_editing");
    tapEmptyPlace();

    // Refused, then failed: the screen stays with the learner's choices.
    struct Outcome {
        standin::Reply reply;
        QString alert;  // the tip alert's message, none when null
        QString error;  // the overlay's error, none when empty
    };
    for (const Outcome& outcome : {Outcome{standin::Reply::answer("0", "该订单已评价"), "该订单已评价", {}},
                                   Outcome{closed(), {}, "获取信息失败，请检查网络"}}) {
        SCOPED_TRACE(outcome.alert.isNull() ? "failed" : "refused");
        answer("KRQM3060", outcome.reply);
        ui::ProgressHUD::clearHistory();
        const qsizetype before = sentCount("KRQM3060");
        ui::test::tap(submit());
        ASSERT_TRUE(settle([&] { return sentCount("KRQM3060") > before; }));
        EXPECT_EQ(ui::test::lastOverlayError(), outcome.error);
        ui::AlertView* alert = ui::test::topAlert();
        ASSERT_EQ(alert != nullptr, !outcome.alert.isNull());
        if (alert) {
            EXPECT_EQ(alert->message(), outcome.alert);
            EXPECT_EQ(alert->tag(), 19951023);
            ui::test::pressAlertButton("确定");
        }
        EXPECT_EQ(nav->topViewController(), rating);
        EXPECT_EQ(box()->text(), QStringLiteral(" 教练讲得很细\n下次还约 "));
        EXPECT_EQ(QList<int>({StarRow::litCount(row(1)), StarRow::litCount(row(2)), StarRow::litCount(row(3))}),
                  (QList<int>{5, 1, 3}));
        EXPECT_EQ(Read::textOrEmpty(record->commentStatus()), "0");
        ui::test::advance(3000);
    }
    const QJsonObject expected{{"uid", "xueyuan01"}, {"schoolcode", "JX028002"}, {"orderid", "xueyuan01-H07"},
                               {"skill", "5"}, {"attitude", "1"}, {"health", "3"},
                               {"content", QStringLiteral(" 教练讲得很细\n下次还约 ")}};
    EXPECT_EQ(lastParams("KRQM3060"), expected);

    // Accepted: "评价成功", back to the screen below, the booking rated with the text sent.
    answer("KRQM3060", standin::Reply::answer("1", "评价成功"));
    ui::ProgressHUD::clearHistory();
    ui::test::tap(submit());
    ASSERT_TRUE(settle([&] { return sentCount("KRQM3060") == 3; }));
    EXPECT_EQ(ui::test::lastOverlaySuccess(), "评价成功");
    ui::test::advance(1000);
    EXPECT_EQ(nav->topViewController(), base);
    EXPECT_EQ(Read::textOrEmpty(record->commentStatus()), "1");
    EXPECT_EQ(Read::textOrEmpty(record->str_comment()), QStringLiteral(" 教练讲得很细\n下次还约 "));
    EXPECT_GT(record->flt_Height(), 105);
}

TEST_F(TeacherCommentTest, TheBoxRisesWhileEditedAndATapBesideItLowersIt)
{
    openUnrated();
    EXPECT_EQ(box()->frame(), (ui::Rect{21, 329, 276, 72}));
    EXPECT_EQ(boxBg()->frame(), (ui::Rect{12, 324, 291, 84}));

    ui::test::tap(box());
    ui::test::processEvents();
    EXPECT_TRUE(box()->isFirstResponder());
    EXPECT_EQ(box()->text(), "");
    EXPECT_EQ(box()->textColor(), QColor(Qt::black));
    EXPECT_EQ(box()->frame(), (ui::Rect{21, 229, 276, 72}));
    EXPECT_EQ(boxBg()->frame(), (ui::Rect{12, 224, 291, 84}));

    // A star is a control: tapping it marks the row and the editing goes on.
    tapStar(1, 11);
    EXPECT_EQ(rating->level1(), 2);
    EXPECT_TRUE(box()->isFirstResponder());

    // A tap beside the box: the editing ends, the box goes down, an empty box shows the
    // placeholder again.
    tapEmptyPlace();
    EXPECT_FALSE(box()->isFirstResponder());
    EXPECT_EQ(box()->frame(), (ui::Rect{21, 329, 276, 72}));
    EXPECT_EQ(boxBg()->frame(), (ui::Rect{12, 324, 291, 84}));
    EXPECT_EQ(box()->text(), CommentBox::placeholder());
    EXPECT_EQ(box()->textColor(), CommentBox::placeholderColor());

    // Text typed stays when the editing ends, and stays when it starts again.
    typeIntoBox(QStringLiteral("车很干净"));
    tapEmptyPlace();
    EXPECT_EQ(box()->text(), QStringLiteral("车很干净"));
    EXPECT_EQ(box()->textColor(), QColor(Qt::black));
    EXPECT_EQ(box()->frame(), (ui::Rect{21, 329, 276, 72}));
    ui::test::tap(box());
    ui::test::processEvents();
    EXPECT_EQ(box()->text(), QStringLiteral("车很干净"));
}

TEST_F(TeacherCommentTest, Screenshots)
{
    openUnrated();
    ui::test::screenshot(window(), "coach_rating_unrated");
    EXPECT_FALSE(submit()->hidden());
    EXPECT_EQ(box()->text(), CommentBox::placeholder());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(ui::test::starButtonCount(row(i)), 5) << i;

    ui::test::screenshotWithKeyboard(window(), box(), "coach_rating_keyboard");
    openRating(booking("1"), standin::Reply::answer("1", "", {QJsonObject{
                                                                 {"skill", "4"}, {"attitude", "5"}, {"health", "3"},
                                                                 {"comment", "教练很耐心，讲解清楚，车里也很干净。"}}}));
    ui::test::screenshot(window(), "coach_rating_rated");
    EXPECT_TRUE(submit()->hidden());
    EXPECT_EQ(box()->text(), QStringLiteral("教练很耐心，讲解清楚，车里也很干净。"));
    EXPECT_EQ(QList<int>({StarRow::litCount(row(1)), StarRow::litCount(row(2)), StarRow::litCount(row(3))}),
              QList<int>({4, 5, 3}));
}
