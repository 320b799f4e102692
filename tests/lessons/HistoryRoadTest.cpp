// The learner's bookings as a signed-in learner reaches them, against the stand-in's demo
// answers: learner page → 我的预约 → the past tab → an unrated booking → its rating →
// "评价成功" → the row reads 查看评论 and opens the rating read-only.
#include "home/HomeFixture.h"

#include "core/Read.h"
#include "lessons/KTHistoryCell.h"
#include "lessons/KTHistoryOrderViewController.h"
#include "lessons/TeacherCommentViewController.h"
#include "platform/lists/TableView.h"
#include "platform/system/Clock.h"
#include <QTextEdit>
#include "platform/text/TextView.h"
#include "platform/views/Button.h"
#include "shared/StarRow.h"
#include "standin/DemoHistory.h"

namespace {

class HistoryRoadTest : public home_test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        ui::Clock::setNow(QDateTime(QDate(2016, 3, 7), QTime(9, 30), ui::Clock::timeZone()));
        standin->setNow(ui::Clock::now());
        standin::DemoHistory::install(*standin);
        remember();
    }
    template <class Screen> Screen* top()
    {
        ui::test::advance(500);
        return qobject_cast<Screen*>(nav->topViewController());
    }
    static KTHistoryCell* rowCell(KTHistoryOrderViewController* bookings, int row)
    {
        bookings->tabV_List()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Top, false);
        return qobject_cast<KTHistoryCell*>(bookings->tabV_List()->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(HistoryRoadTest, LearnerRatesAPastBookingAndReadsTheRatingBack)
{
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([] { return KTSingletonClass::shareSingletonClass()->isLogin(); }));
    ui::test::tapTag(root->view(), 19911025);
    ui::test::advance(500);
    ui::test::tapTag(nav->topViewController()->view(), 19911024);  // 我的预约
    auto* bookings = top<KTHistoryOrderViewController>();
    ASSERT_NE(bookings, nullptr);
    ASSERT_TRUE(settle([&] { return bookings->arr_Waite().size() == 10 && bookings->arr_History().size() == 10; }));
    EXPECT_EQ(Read::textOrEmpty(bookings->arr_Waite().first()->str_date()), "2016-03-08");

    ui::test::tapTag(bookings->view(), 19911024);
    int row = -1;
    for (int i = 0; i < bookings->arr_History().size() && row < 0; ++i)
        if (Read::integer(bookings->arr_History().at(i)->commentStatus()) != 1)
            row = i;
    ASSERT_GE(row, 0);
    const std::shared_ptr<KTE_HistoryModel> booking = bookings->arr_History().at(row);
    KTHistoryCell* cell = rowCell(bookings, row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->btn_Comment()->titleForState(ui::ControlState::Normal), "评论");
    EXPECT_EQ(bookings->tabV_List()->rectForRowAtIndexPath({0, row}).height, 70);
    ui::test::tap(cell->btn_Comment());

    auto* rating = top<TeacherCommentViewController>();
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(settle([&] { return !rating->outlet("commetnBtn")->hidden(); }));
    for (int i = 1; i <= 3; ++i) {
        ui::View* stars = rating->outlet(QStringLiteral("xing%1_view").arg(i));
        ui::test::tap(stars->viewWithTag(10 + i));  // 2, 3 and 4 stars
    }
    auto* box = rating->outlet<ui::TextView>("commentTv");
    ui::test::tap(box);
    ui::test::typeInto(box->textEdit(), QStringLiteral("教练讲解细致，倒车入库进步很大。"));
    ui::test::tapAt(window(), {300, 140});
    ui::test::advance(200);
    ui::test::screenshot(window(), "bookings_road_rating");
    ui::test::tap(rating->outlet<ui::Button>("commetnBtn"));
    ASSERT_TRUE(settle([&] { return standin->requestsFor("KRQM3060").size() == 1; }));
    ASSERT_TRUE(settle([&] { return nav->topViewController() == bookings; }));
    EXPECT_EQ(ui::ProgressHUD::currentText(), "评价成功");
    ui::test::advance(500);

    // Back on the list, with nothing asked again: the row reads 查看评论 with the comment.
    EXPECT_EQ(standin->requestsFor("KRQM3055").size(), 1);
    cell = rowCell(bookings, row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->btn_Comment()->titleForState(ui::ControlState::Normal), "查看评论");
    EXPECT_FALSE(cell->view_Comment()->hidden());
    EXPECT_EQ(cell->lab_Comment()->text(), QStringLiteral("教练讲解细致，倒车入库进步很大。"));
    EXPECT_EQ(bookings->tabV_List()->rectForRowAtIndexPath({0, row}).height, booking->flt_Height());
    EXPECT_GE(booking->flt_Height(), 105);
    ui::test::screenshot(window(), "bookings_road_rated");

    // Opened again: the rating read-only, as the service keeps it.
    ui::test::tap(cell->btn_Comment());
    rating = top<TeacherCommentViewController>();
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(settle([&] { return !rating->dataArr().isEmpty(); }));
    EXPECT_TRUE(rating->outlet("commetnBtn")->hidden());
    EXPECT_EQ(rating->outlet<ui::TextView>("commentTv")->text(), QStringLiteral("教练讲解细致，倒车入库进步很大。"));
    EXPECT_EQ(StarRow::litCount(rating->outlet("xing1_view")), 2);
    EXPECT_EQ(StarRow::litCount(rating->outlet("xing2_view")), 3);
    EXPECT_EQ(StarRow::litCount(rating->outlet("xing3_view")), 4);
    ui::test::screenshot(window(), "bookings_road_read_only");

    // A pull-down of the past tab brings the same state from the service.
    nav->popViewController(false);
    ui::test::processEvents();
    bookings->ctrl_Refresh()->startPullDownRefreshing();
    ASSERT_TRUE(settle([&] { return standin->requestsFor("KRQM3055").size() == 2; }));
    EXPECT_EQ(Read::textOrEmpty(bookings->arr_History().at(row)->commentStatus()), "1");
}

}  // namespace
