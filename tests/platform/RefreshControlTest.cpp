// The pull-to-refresh and load-more control on a table, driven by finger drags, the wheel and
// footer taps.
#include "support/Harness.h"

#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/Window.h"
#include "platform/views/Button.h"

#include <QApplication>
#include <QWheelEvent>

using namespace ui;
using namespace ui::test;

namespace {

// A list of numbered rows that records what the control asked of it.
class Screen : public QObject, public TableViewDataSource, public TableViewDelegate, public RefreshControlDelegate {
public:
    using QObject::QObject;
    int rows = 0;
    QStringList calls;
    QString message = QStringLiteral("到底了");
    bool more = true;

    int numberOfRowsInSection(TableView*, int) override { return rows; }
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath&) override
    {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier("cell");
        return cell ? cell : new TableViewCell(TableViewCellStyle::Default, "cell");
    }
    void beginPullDownRefreshing() override { calls << "pullDown"; }
    void beginLoadMoreRefreshing() override { calls << "loadMore"; }
    QString displayAutoLoadMoreRefreshedMessage() override { return message; }
    bool hasMoreToLoad() override { return more; }
};

class RefreshControlTest : public AppTest {
public:
    void make(int rows)
    {
        screen = new Screen(&owner);
        screen->rows = rows;
        table = new TableView(Rect{0, 0, 320, 300});
        table->setDataSource(screen);
        table->setDelegate(screen);
        window()->addSubview(table);
        control = new RefreshControl(table, screen);
        processEvents();
        table->reloadData();
    }
    void wheelDown(int notches)
    {
        const QPointF at(100, 100);
        QWheelEvent event(at, table->mapToGlobal(at), QPoint(), QPoint(0, -notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table, &event);
        processEvents();
    }
    void dragToEnd() { dragTap(table, 0, -float(table->contentSize().height) - 100); }
    // One automatic load, answered: the list is back at its top afterwards.
    void autoLoadAnswered()
    {
        dragToEnd();
        control->endLoadMoreRefreshing();
        table->setContentOffset({0, 0});
    }

    QObject owner;
    Screen* screen = nullptr;
    TableView* table = nullptr;
    RefreshControl* control = nullptr;
};

}  // namespace

TEST_F(RefreshControlTest, UserActionsByListState)
{
    enum Running { None, LoadMore, PullDown };
    struct Case {
        const char* name;
        int rows;
        Running running;
        int autoLoadsSoFar;
        std::function<void(RefreshControlTest&)> action;
        QString call;  // the delegate call the action makes, or empty
        QString footer;
        int autoLoadsAfter;
    };
    auto drag = [](RefreshControlTest& t) { t.dragToEnd(); };
    auto dragALittle = [](RefreshControlTest& t) { dragTap(t.table, 0, -60); };
    auto codeToEnd = [](RefreshControlTest& t) {
        t.table->setContentOffset({0, t.table->maximumContentOffset().y});
    };
    auto wheel = [](RefreshControlTest& t) { t.wheelDown(30); };
    auto tapFooter = [](RefreshControlTest& t) {
        t.table->setContentOffset({0, t.table->maximumContentOffset().y});
        tap(t.control->footerView());
    };
    auto pull = [](RefreshControlTest& t) { dragTap(t.table, 0, 130); };
    const std::vector<Case> cases = {
        {"empty list, drag", 0, None, 0, drag, "", "", 0},
        {"empty list, pull", 0, None, 0, pull, "pullDown", "", 0},
        {"drag to the end", 20, None, 0, drag, "loadMore", "正在加载…", 1},
        {"drag short of the end", 20, None, 0, dragALittle, "", "上拉加载更多", 0},
        {"offset set by code", 20, None, 0, codeToEnd, "", "上拉加载更多", 0},
        {"wheel to the end", 20, None, 0, wheel, "loadMore", "正在加载…", 1},
        {"third automatic load", 20, None, 2, drag, "loadMore", "正在加载…", 3},
        {"load running", 20, LoadMore, 1, drag, "", "正在加载…", 1},
        {"pull-down running", 20, PullDown, 0, drag, "", "上拉加载更多", 0},
        {"automatic loads used up", 20, None, 3, drag, "", "到底了", 3},
        {"footer tap after them", 20, None, 3, tapFooter, "loadMore", "正在加载…", 3},
        {"footer tap before", 20, None, 1, tapFooter, "", "上拉加载更多", 1},
        {"pull past the top", 20, None, 3, pull, "pullDown", "上拉加载更多", 0},
        {"pull while loading", 20, LoadMore, 1, pull, "", "正在加载…", 1},
        {"pull short of the header", 20, None, 1, [](RefreshControlTest& t) { dragTap(t.table, 0, 60); }, "",
         "上拉加载更多", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.rows);
        for (int i = 0; i < c.autoLoadsSoFar; ++i)
            autoLoadAnswered();
        if (c.running == LoadMore)
            dragToEnd();
        if (c.running == PullDown)
            control->startPullDownRefreshing();
        screen->calls.clear();
        ASSERT_EQ(control->autoLoadMoreCount(), c.running == LoadMore ? c.autoLoadsSoFar + 1 : c.autoLoadsSoFar);

        c.action(*this);

        EXPECT_EQ(screen->calls.join(","), c.call);
        EXPECT_EQ(control->footerText(), c.footer);
        EXPECT_EQ(control->autoLoadMoreCount(), c.running == LoadMore ? c.autoLoadsAfter + 1 : c.autoLoadsAfter);
        delete table;
    }
}

TEST_F(RefreshControlTest, PullDownFromCodeEndsARunningLoadAndRestartsTheCount)
{
    make(20);
    control->setShowsStatusText(true);
    EXPECT_EQ(control->headerText(), "下拉可以刷新");
    autoLoadAnswered();
    autoLoadAnswered();
    dragToEnd();
    ASSERT_TRUE(control->isLoadMoreRefreshing());
    screen->calls.clear();

    control->startPullDownRefreshing();
    EXPECT_EQ(screen->calls, QStringList{"pullDown"});
    EXPECT_FALSE(control->isLoadMoreRefreshing());
    EXPECT_TRUE(control->isPullDownRefreshing());
    EXPECT_EQ(control->autoLoadMoreCount(), 0);
    // The header is held open above the rows with its text.
    EXPECT_EQ(table->contentOffset().y, -RefreshControl::kHeaderHeight);
    EXPECT_EQ(control->headerText(), "正在刷新…");
    EXPECT_FALSE(control->headerView()->hidden());

    // Ending closes the header; three automatic loads are available again.
    control->endLoadMoreRefreshing();
    control->endPullDownRefreshing();
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(control->headerText(), "下拉可以刷新");
    screen->calls.clear();
    for (int i = 0; i < 3; ++i)
        autoLoadAnswered();
    dragToEnd();
    EXPECT_EQ(screen->calls, (QStringList{"loadMore", "loadMore", "loadMore"}));
    EXPECT_EQ(control->footerText(), "到底了");
}

TEST_F(RefreshControlTest, FooterLoadsOncePerTapAndFallsBackToItsOwnTextWithoutMessage)
{
    make(20);
    for (int i = 0; i < 3; ++i)
        autoLoadAnswered();
    screen->calls.clear();
    table->setContentOffset({0, table->maximumContentOffset().y});
    tap(control->footerView());
    tap(control->footerView());
    EXPECT_EQ(screen->calls, QStringList{"loadMore"});
    control->endLoadMoreRefreshing();
    tap(control->footerView());
    EXPECT_EQ(screen->calls, (QStringList{"loadMore", "loadMore"}));
    control->endLoadMoreRefreshing();


    // A delegate without a message leaves the control's own text.
    delete table;
    make(20);
    screen->message.clear();
    for (int i = 0; i < 3; ++i)
        autoLoadAnswered();
    EXPECT_EQ(control->footerText(), "点击加载更多");
}

TEST_F(RefreshControlTest, AListThatHasEndedSaysSoAndLoadsNothingUntilItHasMoreAgain)
{
    make(20);
    screen->more = false;
    control->endLoadMoreRefreshing();  // as the list settles
    EXPECT_EQ(control->footerText(), "到底了") << "before any automatic load";
    dragToEnd();
    wheelDown(30);
    EXPECT_TRUE(screen->calls.isEmpty());
    EXPECT_FALSE(control->isLoadMoreRefreshing());
    tap(control->footerView());
    EXPECT_TRUE(screen->calls.isEmpty()) << "the footer takes no tap";
    screen->message.clear();
    control->endLoadMoreRefreshing();
    EXPECT_EQ(control->footerText(), "没有更多了") << "the control's own text without a message";

    // A pull-down still starts over; once the list has more, the end of the rows loads again.
    table->setContentOffset({0, 0});
    dragTap(table, 0, 130);
    EXPECT_EQ(screen->calls, QStringList{"pullDown"});
    screen->more = true;
    control->endLoadMoreRefreshing();
    control->endPullDownRefreshing();
    EXPECT_EQ(control->footerText(), "上拉加载更多");
    dragToEnd();
    EXPECT_EQ(screen->calls, (QStringList{"pullDown", "loadMore"}));
}

TEST_F(RefreshControlTest, FooterFollowsTheEndOfTheRowsAndHidesOnAnEmptyList)
{
    make(3);
    // Three rows of 44 points: the footer sits right under them.
    const QPoint footerTop = control->footerView()->mapTo(table, QPoint(0, 0));
    EXPECT_EQ(footerTop.y(), 132);
    EXPECT_FALSE(control->footerView()->hidden());

    screen->rows = 0;
    table->reloadData();
    EXPECT_TRUE(control->footerView()->hidden());
    EXPECT_EQ(control->footerText(), "");
}

TEST_F(RefreshControlTest, AGoneDelegateIsNotCalled)
{
    make(20);
    delete screen;
    control->startPullDownRefreshing();
    dragTap(table, 0, 130);
    EXPECT_TRUE(control->isPullDownRefreshing());
}
