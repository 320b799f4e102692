// The notifications list, opened from the root screen signed in: pages asked for, the page
// counter, the rows, refusals and failures, answers of every shape, and the message view.
#include "SignedInFixture.h"

#include "account/KTCellViewContain.h"
#include "account/KTNotificationViewController.h"
#include "platform/lists/RefreshControl.h"
#include "platform/views/Font.h"
#include "platform/views/TextLayout.h"
#include "standin/DemoNotices.h"

using namespace account_test;
using ui::test::processEvents;

namespace {

// Fixture that opens the notifications list from the signed-in root screen and reads back what was
// asked for and shown. The root and screen are held as guarded pointers, so a screen that has
// closed reads as null instead of dangling.
class NotificationScreenTest : public SignedInTest {
protected:
    // Returns null when the signed-in launch fails, so callers ASSERT on the result. Otherwise it
    // taps the root's notification button, lets 500 ms pass for the push, and takes the top of the
    // navigation stack. It then waits until the entry request for page 1 has answered, so rows can
    // be read at once.
    KTNotificationViewController* openList()
    {
        root = launchSignedIn();
        if (!root)
            return nullptr;
        ui::test::tapTag(root->view(), KTRootViewController::kNotificationTag);
        ui::test::advance(500);
        screen = qobject_cast<KTNotificationViewController*>(nav->topViewController());
        EXPECT_NE(screen, nullptr);
        waitSettled();
        return screen;
    }
    // Settled means three things: the event loop is idle, the refresh control exists and is not
    // refreshing, and no status HUD is up. Checking the HUD too keeps a test from reading between
    // the request ending and the spinner going away. The last processEvents runs anything the
    // final answer queued.
    void waitSettled()
    {
        EXPECT_TRUE(ui::test::waitForIdle());
        EXPECT_TRUE(ui::test::waitUntil([this] {
            return screen && screen->ctrl_Refresh() && !screen->ctrl_Refresh()->isRefreshing()
                && ui::ProgressHUD::currentKind() != ui::ProgressHUD::Kind::Status;
        }));
        processEvents();
    }
    ui::TableView* table() const { return screen->tab_List(); }
    // A drag to the end of the rows; once the automatic loads are used up, a tap on the footer.
    void loadMore()
    {
        ui::RefreshControl* control = screen->ctrl_Refresh();
        // Dragging triggers load-more only a limited number of times. Past that, the footer reads
        // the no-more text and only a tap on it loads.
        if (control->autoLoadMoreCount() >= control->maxAutoLoadMoreCount()) {
            EXPECT_EQ(control->footerText(), QStringLiteral("没有更多了"));
            // Scrolls so the footer's bottom meets the table's bottom: content height plus footer
            // height minus visible height. For example, 900 of content in a 600-high table gives
            // 300 plus the footer height. A list shorter than the table gives a negative value,
            // which is clamped to 0.
            const float end = table()->contentSize().height + ui::RefreshControl::kFooterHeight - table()->frame().height;
            table()->setContentOffset({0, std::max(0.0f, end)});
            ui::test::tap(control->footerView());
        } else {
            // An upward drag longer than the whole content plus 200 reaches past the end from any
            // offset.
            ui::test::dragTap(table(), 0, -float(table()->contentSize().height) - 200);
        }
        waitSettled();
    }
    void pullDown()
    {
        // Scrolling to the top first makes the 200-point downward drag a pull past the top, which
        // starts a pull-down refresh.
        table()->setContentOffset({0, 0});
        ui::test::dragTap(table(), 0, 200);
        waitSettled();
    }
    // Lists the page parameter of every recorded KRQM1015 request in the order sent, so last() is
    // the newest page asked for.
    QStringList pagesAsked() const
    {
        QStringList pages;
        for (const standin::Request& request : standin->requestsFor("KRQM1015"))
            pages << request.params().value("page").toString();
        return pages;
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (const auto& row : screen->arr_DataSource())
            names << row.record->str_Name;
        return names;
    }
    void useClosedPort() { ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort())); }

    QPointer<KTRootViewController> root;
    QPointer<KTNotificationViewController> screen;
};

QStringList demoNames(int page)
{
    QStringList names;
    for (const QJsonValue& notice : standin::DemoNotices(standin::DemoNotices::load()).noticesOfPage(page))
        names << notice["name"].toString();
    return names;
}

TEST_F(NotificationScreenTest, PagesAndTheCounterFollowEachOutcome)
{
    standin::DemoNotices::install(*standin);
    ASSERT_NE(openList(), nullptr);
    // The entry request carries only the user id and page "1".
    EXPECT_EQ(standin->requestsFor("KRQM1015").first().params(), (QJsonObject{{"uid", kUid}, {"page", "1"}}));

    // Each step gives an action, the page its request should carry, the page counter afterwards,
    // the full row list and the expected overlay error. The counter stays one ahead of the last
    // page that answered. A failure leaves it where it was, so the next load asks for page 3
    // again. An empty page still moves it from 4 to 5 while adding no rows.
    enum class Do { Enter, LoadMore, LoadMoreFailing, PullDown };
    const struct Step {
        const char* what;
        Do action;
        const char* asked;
        const char* counter;
        QStringList rows;
        const char* error;
    } steps[] = {
        {"entry asks for page 1", Do::Enter, "1", "2", demoNames(1), ""},
        {"load-more asks for page 2", Do::LoadMore, "2", "3", demoNames(1) + demoNames(2), ""},
        {"a failure keeps the counter", Do::LoadMoreFailing, "3", "3", demoNames(1) + demoNames(2), "获取信息失败，请检查网络"},
        {"the same page is asked again", Do::LoadMore, "3", "4", demoNames(1) + demoNames(2) + demoNames(3), ""},
        {"an empty page still moves on", Do::LoadMore, "4", "5", demoNames(1) + demoNames(2) + demoNames(3), ""},
        {"pull-down starts over", Do::PullDown, "1", "2", demoNames(1), ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Counted before acting, so each successful action can be shown to send exactly one
        // request.
        const qsizetype before = standin->requestsFor("KRQM1015").size();
        ui::ProgressHUD::clearHistory();
        // Restored on every step, which undoes the closed port of the failing step.
        ServiceConfig::setBaseURL(standin->baseUrl());
        switch (step.action) {
        case Do::Enter:
            break;
        case Do::LoadMore:
            loadMore();
            break;
        case Do::LoadMoreFailing:
            useClosedPort();
            loadMore();
            break;
        case Do::PullDown:
            pullDown();
            break;
        }
        if (step.action != Do::Enter && step.action != Do::LoadMoreFailing) {
            EXPECT_EQ(standin->requestsFor("KRQM1015").size(), before + 1);
        }
        if (step.action != Do::LoadMoreFailing) {
            EXPECT_EQ(pagesAsked().last(), QString::fromUtf8(step.asked));
        }
        EXPECT_EQ(screen->str_CurrentPage(), QString::fromUtf8(step.counter));
        EXPECT_EQ(rowNames(), step.rows);
        EXPECT_EQ(table()->numberOfRowsInSection(0), step.rows.size());
        EXPECT_FALSE(screen->ctrl_Refresh()->isPullDownRefreshing());
        EXPECT_FALSE(screen->ctrl_Refresh()->isLoadMoreRefreshing());
        EXPECT_EQ(ui::test::lastOverlayError(), QString::fromUtf8(step.error));
        EXPECT_EQ(ui::test::topAlert(), nullptr);
        // Picks the step right after page 2 loaded, with two pages of rows on screen.
        if (step.action == Do::LoadMore && QString(step.counter) == "3")
            ui::test::screenshot(window(), QStringLiteral("notifications_two_pages"));
    }
    // After the steps, the screen reports the same no-more text that loadMore expects on the
    // footer.
    EXPECT_EQ(screen->displayAutoLoadMoreRefreshedMessage(), QStringLiteral("没有更多了"));
}

// A refusal (code "0") on entry stops the refresh, shows a one-button alert and leaves the counter
// at "1". Pressing the button pops the list, leaving only the root on the stack.
TEST_F(NotificationScreenTest, ARefusedPageSaysSoAndLeaves)
{
    answer("KRQM1015", standin::Reply::answer("0", "服务繁忙"));
    ASSERT_NE(openList(), nullptr);
    EXPECT_FALSE(screen->ctrl_Refresh()->isRefreshing());
    ui::AlertView* alert = ui::test::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("链接故障，请稍后再试"));
    EXPECT_EQ(alert->tag(), 19951023);
    EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
    EXPECT_EQ(screen->str_CurrentPage(), QStringLiteral("1"));
    ui::test::screenshot(window(), QStringLiteral("notifications_refused"));
    ui::test::pressAlertButton(QStringLiteral("确定"));
    ui::test::advance(500);
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(NotificationScreenTest, AnswersOfAnyShapeNeverBreakTheList)
{
    // A reply with only a raw body, so malformed or oddly typed JSON reaches the screen as
    // written.
    auto body = [](const QByteArray& json) {
        standin::Reply reply;
        reply.body = json;
        return reply;
    };
    // Names and contents pair up row by row. Non-object entries are dropped and null or missing
    // strings become empty. Numbers are shown as their text, so name 7 gives "7" and content 12
    // gives "12".
    const struct {
        const char* what;
        standin::Reply reply;
        QStringList names;
        QStringList contents;
    } cases[] = {
        {"datas absent", body(R"({"code":"1","msg":""})"), {}, {}},
        {"datas null", body(R"({"code":"1","msg":"","datas":null})"), {}, {}},
        {"datas not a list", body(R"({"code":"1","msg":"","datas":{"name":"x"}})"), {}, {}},
        {"datas empty", body(R"({"code":"1","msg":"","datas":[]})"), {}, {}},
        {"non-objects skipped", body(R"({"code":"1","msg":"","datas":[1,"x",null,[],{"name":"甲"}]})"), {"甲"}, {""}},
        {"null, numeric and missing keys",
         body(R"({"code":"1","msg":"","datas":[{"name":null,"content":12},{"name":7,"time":null},{}]})"),
         {"", "7", ""},
         {"12", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answer("KRQM1015", c.reply);
        // Only the first pass opens the screen; later passes refresh the list already open.
        if (!screen) {
            ASSERT_NE(openList(), nullptr);
        } else {
            // Starts over as on entry (a drag on a list this short reaches its end first).
            screen->ctrl_Refresh()->startPullDownRefreshing();
            waitSettled();
        }
        QStringList contents;
        for (const auto& row : screen->arr_DataSource())
            contents << row.record->str_Content;
        EXPECT_EQ(rowNames(), c.names);
        EXPECT_EQ(contents, c.contents);
        // Every pass starts over from page 1, so a successful answer leaves the counter at "2"
        // even with no rows.
        EXPECT_EQ(screen->str_CurrentPage(), QStringLiteral("2"));
        EXPECT_EQ(ui::test::topAlert(), nullptr);
        // The rows are built and shown.
        for (int row = 0; row < table()->numberOfRowsInSection(0); ++row)
            EXPECT_NE(table()->cellForRowAtIndexPath({0, row}), nullptr);
    }

    // A user without an id asks with an empty "uid", not without one.
    for (const QString& uid : {QString(), QStringLiteral("")}) {
        // Both a null and an empty uid are tried. Each sends page 1 with "uid" present and empty.
        KTSingletonClass::shareSingletonClass()->obj_UserInfo()->setStr_uid(uid);
        screen->ctrl_Refresh()->startPullDownRefreshing();
        waitSettled();
        EXPECT_EQ(standin->requestsFor("KRQM1015").last().params(), (QJsonObject{{"uid", ""}, {"page", "1"}}));
    }
}

// A notice with content gets a message view under its 30-point title row. One without content gets
// no view and a height of exactly 30.
TEST_F(NotificationScreenTest, ANoticeWithContentShowsItsMessageBeneathItsTitle)
{
    answer("KRQM1015",
           standin::Reply::answer("1", "",
                                  QJsonArray{QJsonObject{{"name", "科目二考试预约开放通知"},
                                                         {"time", "2026-06-01 09:30"},
                                                         {"from", "武侯区安顺驾校"},
                                                         {"content", "请于本周五前在教练处登记。"}},
                                             QJsonObject{{"name", "只有标题"}}}));
    ASSERT_NE(openList(), nullptr);
    ASSERT_EQ(table()->numberOfRowsInSection(0), 2);
    // The message view's height for one-line content, as the view's own test below shows.
    const float messageHeight = KTCellViewContain::baseHeight();
    EXPECT_GT(messageHeight, 0);
    EXPECT_EQ(table()->cellForRowAtIndexPath({0, 0})->frame().height, 30 + messageHeight);
    EXPECT_EQ(table()->cellForRowAtIndexPath({0, 1})->frame().height, 30);

    const auto& row = screen->arr_DataSource().first();
    ASSERT_NE(row.models.aViewContent, nullptr);
    // The title line is a tab, the time, two tabs, then "消息来自:" and the sender.
    EXPECT_EQ(row.models.aViewContent->lab_Title()->text(), "\t2026-06-01 09:30\t\t消息来自:武侯区安顺驾校");
    // Time and sender share one line, the tabs at the phone's stops: the sender stands whole
    // beside the time, and a longer one ends with "…" instead of wrapping under the time.
    const ui::Label* title = row.models.aViewContent->lab_Title();
    EXPECT_EQ(title->numberOfLines(), 1);
    EXPECT_LE(ui::TextLayout::width(title->text(), title->font()), title->frame().width);
    EXPECT_EQ(row.models.aViewContent->lab_Content()->text(), "请于本周五前在教练处登记。");
    // The message view starts right under the 30-point title row.
    EXPECT_EQ(row.models.aViewContent->frame().y, 30);
    // The title-only notice keeps a null view and a zero stored height.
    EXPECT_EQ(screen->arr_DataSource()[1].models.aViewContent, nullptr);
    EXPECT_EQ(screen->arr_DataSource()[1].models.aViewHeight, 0);

    // Rows shown again are built from what each notice measured when it came: no text is
    // measured again.
    const quint64 measured = ui::TextLayout::heightsMeasured();
    table()->reloadData();
    table()->layoutSubviews();
    EXPECT_EQ(ui::TextLayout::heightsMeasured(), measured);
    EXPECT_EQ(table()->cellForRowAtIndexPath({0, 0})->frame().height, 30 + messageHeight);

    // A tap only deselects.
    ui::test::tap(table()->cellForRowAtIndexPath({0, 0}));
    ui::test::advance(500);
    // No screen is pushed, and the row is not left selected.
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_FALSE(table()->cellForRowAtIndexPath({0, 0})->isSelected());
}

// Uses the message view alone, without a screen. Its height grows by one 12-point line, measured
// at width 280, for each extra line of content.
TEST(KTCellViewContainTest, TitleLineAndHeightsFollowTheContent)
{
    std::unique_ptr<KTCellViewContain> view(KTCellViewContain::load());
    ASSERT_NE(view, nullptr);
    const float base = view->frame().height;
    EXPECT_EQ(base, KTCellViewContain::baseHeight());
    // One line's height at the width and font the content label uses, the unit for extra lines.
    const float line = ui::TextLayout::heightForWidth("消", ui::systemFont(12), 280);
    ASSERT_GT(line, 0);

    const struct {
        const char* what;
        QString content;
        int extraLines;
    } cases[] = {
        {"empty", "", 0},
        {"one line", "明天训练场照常开放。", 0},
        {"three lines", "第一行\n第二行\n第三行", 2},
        {"back to one line", "短", 0},
    };
    // One view is reused across the cases, so the last case shows the height shrinking back after
    // three lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->flashViewContent("2026-06-01", "成都道路驾驶考试中心", c.content);
        EXPECT_EQ(view->lab_Title()->text(), "\t2026-06-01\t\t消息来自:成都道路驾驶考试中心");
        EXPECT_EQ(view->lab_Content()->text(), c.content);
        // For example, three lines expect base plus two lines, within 2 points.
        EXPECT_NEAR(view->frame().height, base + c.extraLines * line, 2.0);
        // The content background ends 4 points above the view's bottom edge, within 1 point.
        EXPECT_NEAR(view->view_ContentBack()->frame().height + view->view_ContentBack()->frame().y + 4,
                    view->frame().height, 1.0);
    }
}

}  // namespace
