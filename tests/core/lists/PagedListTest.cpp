// The paging every list screen shares: counter, wind-back, stale answers, pull-down modes.
#include "core/PagedList.h"
#include "core/ServiceConfig.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/Window.h"
#include "platform/views/Button.h"
#include "platform/views/ProgressHUD.h"
#include "standin/ServiceStandin.h"
#include "support/StandinTest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace {

using Paged = PagedList<QJsonObject>;

QJsonArray page(const QString& prefix, int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject{{"name", QStringLiteral("%1-%2").arg(prefix).arg(i)}});
    return records;
}

QStringList names(const Paged& list)
{
    QStringList result;
    for (const QJsonObject& row : list.rows())
        result << row.value("name").toString();
    return result;
}

}  // namespace

TEST(PagedListTest, PagesCountFromTheFirstPageAndAppendInAnswerOrder)
{
    for (int first : {1, 0}) {
        SCOPED_TRACE(first);
        Paged list(first);
        EXPECT_EQ(list.pageNum(), 0);
        const auto a = list.pullDown();
        EXPECT_EQ(a.page, first);
        EXPECT_TRUE(list.accept(a, page("a", 2)));
        const auto b = list.loadMore();
        EXPECT_EQ(b.page, first + 1);
        EXPECT_TRUE(list.accept(b, page("b", 1)));
        EXPECT_EQ(names(list), (QStringList{"a-0", "a-1", "b-0"}));
        EXPECT_EQ(list.pageNum(), first + 1);
        // Bounds-checked rows; a non-object record keeps its place as an empty row.
        EXPECT_EQ(list.rowAt(3), nullptr);
        EXPECT_EQ(list.rowAt(-1), nullptr);
        EXPECT_TRUE(list.accept(list.loadMore(), QJsonArray{42}));
        EXPECT_EQ(list.count(), 4);
        EXPECT_TRUE(list.rowAt(3)->isEmpty());
    }
}

TEST(PagedListTest, AFailedPageWindsBackSoTheNextLoadAsksForItAgain)
{
    Paged list(1);
    const auto p1 = list.pullDown();
    list.accept(p1, page("p1", 10));
    const auto p2 = list.loadMore();
    ASSERT_EQ(p2.page, 2);
    EXPECT_TRUE(list.fail(p2));
    EXPECT_EQ(list.pageNum(), 1);
    EXPECT_EQ(list.loadMore().page, 2);

    // A failed pull-down winds back to before the first page.
    const auto again = list.pullDown();
    list.fail(again);
    EXPECT_EQ(list.pageNum(), 0);
    EXPECT_EQ(list.loadMore().page, 1);
}

TEST(PagedListTest, AnswersOfAListThatAPullDownRestartedAreDropped)
{
    Paged list(1);
    list.accept(list.pullDown(), page("old", 10));
    const auto late = list.loadMore();
    const auto restart = list.pullDown();
    EXPECT_TRUE(names(list).isEmpty()) << "emptied at once";

    EXPECT_TRUE(list.accept(restart, page("new", 2)));
    EXPECT_FALSE(list.accept(late, page("old-page-2", 10)));
    EXPECT_FALSE(list.fail(late));
    EXPECT_EQ(names(list), (QStringList{"new-0", "new-1"}));
    EXPECT_EQ(list.pageNum(), 1);
    EXPECT_EQ(list.loadMore().page, 2);

    // An earlier pull-down's answer is just as stale.
    const auto first = list.pullDown();
    const auto second = list.pullDown();
    EXPECT_FALSE(list.accept(first, page("first", 1)));
    EXPECT_TRUE(list.accept(second, page("second", 1)));
    EXPECT_EQ(names(list), QStringList{"second-0"});
}

TEST(PagedListTest, KeepModeShowsTheOldRowsUntilTheFirstPageArrives)
{
    Paged list(1, PagedListBase::PullDown::KeepRowsUntilFirstPage);
    list.accept(list.pullDown(), page("old", 3));
    const auto restart = list.pullDown();
    EXPECT_EQ(list.count(), 3);
    list.fail(restart);
    EXPECT_EQ(list.count(), 3) << "a failed pull-down leaves the rows";
    const auto retry = list.pullDown();
    list.accept(retry, page("new", 1));
    EXPECT_EQ(names(list), QStringList{"new-0"});
}

TEST(PagedListTest, KeepModeFollowsTheKeptRowsAfterAPullDownThatGotNoPage)
{
    Paged list(1, PagedListBase::PullDown::KeepRowsUntilFirstPage);
    list.accept(list.pullDown(), page("p1", 2));
    list.accept(list.loadMore(), page("p2", 2));
    const auto late = list.loadMore();  // page 3, on its way when the pull-down starts
    // Two pull-downs in a row, neither answered: the rows stay and so does their end.
    list.pullDown();
    const auto restart = list.pullDown();
    EXPECT_TRUE(list.fail(restart));
    EXPECT_FALSE(list.accept(late, page("p3", 2)));
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.pageNum(), 2);
    const auto next = list.loadMore();
    EXPECT_EQ(next.page, 3);
    EXPECT_TRUE(list.accept(next, page("n3", 1)));
    EXPECT_EQ(names(list), (QStringList{"p1-0", "p1-1", "p2-0", "p2-1", "n3-0"}));
    // A later failure winds back to the page that arrived last, as ever.
    EXPECT_TRUE(list.fail(list.loadMore()));
    EXPECT_EQ(list.loadMore().page, 4);

    // A first page replaces the rows whenever it comes, even after later pages were asked for.
    const auto first = list.pullDown();
    list.loadMore();
    EXPECT_TRUE(list.accept(first, page("new", 1)));
    EXPECT_EQ(names(list), QStringList{"new-0"});
}

TEST(PagedListTest, AnAnswerAddsAtMostAPageBeyondItsPageAndTheListStopsAtItsCeiling)
{
    constexpr int perAnswer = 20;  // rows one answer adds at most
    constexpr int ceiling = 2000;  // rows the list holds at most
    for (auto mode : {PagedListBase::PullDown::EmptyAtOnce, PagedListBase::PullDown::KeepRowsUntilFirstPage}) {
        SCOPED_TRACE(int(mode));
        int made = 0;
        PagedList<int> list(1, mode, [&made](const QJsonValue&) { return made++; });

        // An over-long page: only its first rows are made.
        EXPECT_TRUE(list.accept(list.pullDown(), page("long", 5000)));
        EXPECT_EQ(list.count(), perAnswer);
        EXPECT_EQ(made, perAnswer);
        EXPECT_TRUE(list.accept(list.loadMore(), page("short", 7)));

        // Pages up to the ceiling: the one that crosses it is cut, later ones add nothing
        // (and still count as arrived, so the counter goes on).
        while (list.count() + perAnswer < ceiling)
            ASSERT_TRUE(list.accept(list.loadMore(), page("p", perAnswer + 3)));
        EXPECT_TRUE(list.hasMore());
        EXPECT_TRUE(list.accept(list.loadMore(), page("last", 3 * perAnswer)));
        EXPECT_EQ(list.count(), ceiling);
        EXPECT_FALSE(list.hasMore());
        const int pageAtCeiling = list.pageNum();
        EXPECT_TRUE(list.accept(list.loadMore(), page("past", 1)));
        EXPECT_EQ(list.count(), ceiling);
        EXPECT_EQ(made, ceiling);
        EXPECT_EQ(list.pageNum(), pageAtCeiling + 1);

        // A pull-down starts over: its first page replaces the rows.
        EXPECT_TRUE(list.accept(list.pullDown(), page("new", 2)));
        EXPECT_EQ(list.count(), 2);
        EXPECT_TRUE(list.hasMore());
    }
}

namespace {

// A table with a refresh control whose calls go to the paged list, as a screen wires it.
class PagedScreen : public QObject, public ui::TableViewDataSource, public ui::RefreshControlDelegate {
public:
    Paged list{1};
    QList<int> pagesSent;
    int numberOfRowsInSection(ui::TableView*, int) override { return list.count(); }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath&) override
    {
        ui::TableViewCell* cell = table->dequeueReusableCellWithIdentifier("cell");
        return cell ? cell : new ui::TableViewCell(ui::TableViewCellStyle::Default, "cell");
    }
    QString displayAutoLoadMoreRefreshedMessage() override { return PagedListBase::footerMessage(); }
    bool hasMoreToLoad() override { return list.hasMore(); }
    void beginPullDownRefreshing() override { send(list.pullDown()); }
    void beginLoadMoreRefreshing() override { send(list.loadMore()); }
    void send(const PagedListBase::Ticket& ticket)
    {
        pagesSent << ticket.page;
        ServiceRequest::send("KRQM9200", QJsonObject{{"page", QString::number(ticket.page)}}, ServiceRequest::kAlertTag,
                             nullptr, this, list.acceptor(ticket), list.options(ticket, ServiceRequest::quiet()));
    }
};

// The screen's table in the window, with its refresh control, attached to its list.
class PagedListRequestTest : public ui::test::StandinTest {
protected:
    void TearDown() override
    {
        delete table;
        ui::test::StandinTest::TearDown();
    }
    void show()
    {
        table = new ui::TableView(ui::Rect{0, 0, 320, 400});
        table->setDataSource(&screen);
        window()->addSubview(table);
        control = new ui::RefreshControl(table, &screen);
        screen.list.attach(table, control);
    }
    PagedScreen screen;
    QPointer<ui::TableView> table;
    ui::RefreshControl* control = nullptr;
};

}  // namespace

TEST_F(PagedListRequestTest, RefusedAndFailedPagesWindBackAndSettleTheControl)
{
    show();

    QString code = "1";
    standin->setHandler("KRQM9200", [&](const standin::Request& request) {
        return standin::Reply::answer(code, "拒绝", page(request.params().value("page").toString(), 10));
    });
    control->startPullDownRefreshing();
    ASSERT_TRUE(ui::test::waitUntil([&] { return !control->isRefreshing(); }));
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);

    code = "0";
    control->startPullDownRefreshing();
    ASSERT_TRUE(ui::test::waitUntil([&] { return !control->isRefreshing(); }));
    EXPECT_EQ(screen.list.pageNum(), 0) << "nothing arrived since the pull-down";
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_NE(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);

    code = "1";
    screen.beginLoadMoreRefreshing();
    ASSERT_TRUE(ui::test::waitUntil([&] { return screen.list.count() == 10; }));
    ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
    screen.beginLoadMoreRefreshing();
    ASSERT_TRUE(ui::test::waitUntil([&] { return ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::None; }));
    EXPECT_EQ(screen.list.pageNum(), 1);
    EXPECT_EQ(screen.pagesSent, (QList<int>{1, 1, 1, 2}));
}

TEST_F(PagedListRequestTest, AtItsCeilingTheListSaysItHasNoMoreAndAsksForNothing)
{
    show();
    control->setMaxAutoLoadMoreCount(1000);
    // Every page the service sends is far too long.
    standin->setHandler("KRQM9200", [&](const standin::Request& request) {
        return standin::Reply::answer("1", "", page(request.params().value("page").toString(), 3000));
    });
    // The list one page short of its ceiling.
    constexpr int perAnswer = 20;  // rows one answer adds at most
    constexpr int ceiling = 2000;  // rows the list holds at most
    while (screen.list.count() + perAnswer < ceiling)
        screen.list.accept(screen.list.loadMore(), page("p", perAnswer));
    screen.list.settle();
    EXPECT_EQ(control->footerText(), "上拉加载更多");

    auto dragToEnd = [&] { ui::test::dragTap(table, 0, -float(table->contentSize().height) - 100); };
    dragToEnd();
    ASSERT_TRUE(ui::test::waitUntil([&] { return !control->isRefreshing(); }));
    EXPECT_EQ(screen.list.count(), ceiling);
    EXPECT_EQ(table->numberOfRowsInSection(0), ceiling);
    EXPECT_EQ(control->footerText(), "没有更多了");

    // Neither the end of the rows nor the footer asks again.
    const QList<int> sent = screen.pagesSent;
    dragToEnd();
    ui::test::tap(control->footerView());
    ui::test::processEvents();
    EXPECT_EQ(screen.pagesSent, sent);
    EXPECT_FALSE(control->isRefreshing());

    // A pull-down starts over, and the list loads more again.
    control->startPullDownRefreshing();
    ASSERT_TRUE(ui::test::waitUntil([&] { return !control->isRefreshing(); }));
    EXPECT_EQ(screen.list.count(), perAnswer);
    EXPECT_EQ(control->footerText(), "上拉加载更多");
}
