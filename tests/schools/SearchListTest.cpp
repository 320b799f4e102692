// The school search: what it sends, how it pages, what the empty key, refusals and failures
// do, and what a row tap announces.
#include "SchoolPagesFixture.h"

#include <QLineEdit>
#include <QTest>

using namespace schools_test;

namespace {

class SearchListTest : public SchoolPagesTest {
protected:
    // Answers "KRQM3032" with `size` records named "<key>-p<page>-<i>".
    void pagedAnswers(int size = 10)
    {
        standin->setHandler("KRQM3032", [size](const standin::Request& request) {
            const QJsonObject p = request.params();
            return standin::Reply::answer(
                "1", "",
                schools(QStringLiteral("%1-p%2").arg(p.value("data").toString()).arg(p.value("pageNumber").toInt()), size));
        });
    }
    SearchListViewController* openSearch()
    {
        stackOn();
        search = make<SearchListViewController>("SearchListViewController");
        pushNow(search);
        return search;
    }
    QList<standin::Request> searches() const { return standin->requestsFor("KRQM3032"); }
    // Waits until `count` searches went out and the screen has taken what came back.
    void waitSearches(int count)
    {
        ASSERT_TRUE(waitForAnswer("KRQM3032", count));
        ui::test::advance(1000);
    }
    void setKey(const QString& key)
    {
        search->keyField()->setText(QString());
        if (!key.isEmpty())
            ui::test::typeInto(search->keyField(), key);
    }
    void tapSearch() { ui::test::tapButton(search->view(), "搜索"); }
    void dragToEnd()
    {
        ui::TableView* table = search->tableView();
        ui::test::dragTap(table, 0, -float(table->contentSize().height) - 200);
    }
    QStringList names() const
    {
        QStringList found;
        for (const QJsonObject& record : search->dataArr())
            found << record.value("schoolname").toString();
        return found;
    }
    QJsonObject lastSent() const { return searches().isEmpty() ? QJsonObject() : searches().last().params(); }

    SearchListViewController* search = nullptr;
};

}  // namespace

TEST_F(SearchListTest, LoadsWithTheKeyboardUpAndAsksForNothing)
{
    pagedAnswers();
    openSearch();
    EXPECT_EQ(search->tableView()->frame(), (ui::Rect{0, 113, 320, 568 - 113}));
    EXPECT_TRUE(search->keyField()->isFirstResponder());
    ASSERT_NE(search->ctrl_Refresh(), nullptr);
    EXPECT_TRUE(search->ctrl_Refresh()->showsStatusText());
    EXPECT_FALSE(search->ctrl_Refresh()->isRefreshing());
    EXPECT_EQ(search->pageNum(), 0);
    EXPECT_TRUE(search->dataArr().isEmpty());
    ui::test::advance(5000);
    EXPECT_TRUE(searches().isEmpty());
}

TEST_F(SearchListTest, PagesFromZeroAndANewSearchStartsOver)
{
    pagedAnswers();
    openSearch();
    setKey("驾校");
    tapSearch();
    waitSearches(1);
    EXPECT_FALSE(search->keyField()->isFirstResponder()) << "the keyboard goes down";
    EXPECT_EQ(lastSent(), (QJsonObject{{"uid", "xueyuan01"}, {"data", "驾校"}, {"pageSize", 10}, {"pageNumber", 0}}));
    EXPECT_EQ(search->dataArr().size(), 10);
    EXPECT_EQ(names().first(), "驾校-p0-0");
    EXPECT_FALSE(search->ctrl_Refresh()->isRefreshing());
    ui::test::screenshot(window(), "school_search_results");
    ui::test::screenshotWithKeyboard(window(), search->keyField(), "school_search_keyboard");

    dragToEnd();
    waitSearches(2);
    EXPECT_EQ(lastSent().value("pageNumber"), QJsonValue(1));
    EXPECT_EQ(search->dataArr().size(), 20);
    EXPECT_EQ(names()[10], "驾校-p1-0");
    EXPECT_FALSE(search->ctrl_Refresh()->isRefreshing());

    // Return in the field is the search button: page 0 again, only the new rows.
    setKey("成都");
    QTest::keyClick(search->keyField()->lineEdit(), Qt::Key_Return);
    waitSearches(3);
    EXPECT_EQ(lastSent().value("pageNumber"), QJsonValue(0));
    EXPECT_EQ(lastSent().value("data"), QJsonValue("成都"));
    EXPECT_EQ(search->dataArr().size(), 10);
    EXPECT_EQ(names().first(), "成都-p0-0");

    // A pull-down starts over too, with the field's key.
    search->ctrl_Refresh()->startPullDownRefreshing();
    waitSearches(4);
    EXPECT_EQ(lastSent().value("pageNumber"), QJsonValue(0));
    EXPECT_EQ(search->dataArr().size(), 10);
    EXPECT_FALSE(search->ctrl_Refresh()->isRefreshing());
}

TEST_F(SearchListTest, TheEnvelopeOnTheToolRoad)
{
    pagedAnswers();
    openSearch();
    // The key goes as typed: blanks kept.
    setKey(" 春 熙 ");
    tapSearch();
    waitSearches(1);
    const standin::Request sent = searches().last();
    EXPECT_FALSE(sent.direct) << "one slash: " << sent.path.toStdString();
    EXPECT_EQ(sent.params().value("data"), QJsonValue(" 春 熙 "));
    const QString content = sent.formValue("content");
    EXPECT_TRUE(content.contains("\"pageSize\":10")) << content.toStdString();
    EXPECT_TRUE(content.contains("\"pageNumber\":0")) << content.toStdString();

    // Signed out: no "uid" at all.
    KTSingletonClass::shareSingletonClass()->setIsLogin(false);
    KTSingletonClass::shareSingletonClass()->setObj_UserInfo(nullptr);
    tapSearch();
    waitSearches(2);
    EXPECT_EQ(lastSent(), (QJsonObject{{"data", " 春 熙 "}, {"pageSize", 10}, {"pageNumber", 0}}));
}

TEST_F(SearchListTest, AnEmptyKeyEmptiesTheListAndSendsNothing)
{
    pagedAnswers();
    openSearch();
    setKey("驾校");
    tapSearch();
    waitSearches(1);
    ASSERT_EQ(search->dataArr().size(), 10);

    struct Case {
        const char* how;
        std::function<void()> start;
        const char* screenshot;
    };
    const std::vector<Case> cases = {
        {"button", [this] { tapSearch(); }, "school_search_empty_key"},
        {"pull-down", [this] { search->ctrl_Refresh()->startPullDownRefreshing(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        standin->clearRequests();
        setKey("");
        c.start();
        ui::test::processEvents();
        EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
        EXPECT_EQ(ui::ProgressHUD::currentText(), "请输入驾校名称关键字");
        EXPECT_TRUE(search->dataArr().isEmpty());
        EXPECT_EQ(search->tableView()->visibleCells().size(), 0);
        EXPECT_FALSE(search->ctrl_Refresh()->isRefreshing()) << "nothing was sent, nothing keeps it running";
        if (c.screenshot)
            ui::test::screenshot(window(), c.screenshot);
        ui::test::advance(5000);
        EXPECT_TRUE(searches().isEmpty());
    }
}

TEST_F(SearchListTest, ALoadMoreAsksForTheKeyThatStartedTheList)
{
    pagedAnswers();
    openSearch();
    setKey("驾校");
    tapSearch();
    waitSearches(1);
    // The learner edits the key but does not search again.
    setKey("龙泉");
    dragToEnd();
    waitSearches(2);
    EXPECT_EQ(lastSent().value("data"), QJsonValue("驾校"));
    EXPECT_EQ(lastSent().value("pageNumber"), QJsonValue(1));
    EXPECT_EQ(names()[10], "驾校-p1-0");
    EXPECT_EQ(search->keyField()->text(), "龙泉");
}

TEST_F(SearchListTest, RefusalsAndFailuresLeaveTheRowsUntilTheNextSearch)
{
    struct Case {
        const char* name;
        bool refuse;  // else the service cannot be reached
        QString message;
    };
    for (const Case& c : {Case{"refused", true, "查询失败"}, Case{"failure", false, "网络连接超时，请检查网络连接"}}) {
        SCOPED_TRACE(c.name);
        ServiceConfig::setBaseURL(standin->baseUrl());
        standin->clearRequests();
        pagedAnswers();
        openSearch();
        setKey("驾校");
        tapSearch();
        waitSearches(1);
        ASSERT_EQ(search->dataArr().size(), 10);

        if (c.refuse)
            answer("KRQM3032", standin::Reply::answer("0", c.message));
        else
            ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
        dragToEnd();
        ASSERT_TRUE(waitForAnswer("KRQM3032", c.refuse ? 2 : 1));
        ASSERT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
        EXPECT_EQ(ui::ProgressHUD::currentText(), c.message);
        EXPECT_EQ(search->dataArr().size(), 10) << "the rows stay";
        EXPECT_TRUE(search->ctrl_Refresh()->isLoadMoreRefreshing()) << "the screen was not told";
        EXPECT_EQ(search->pageNum(), 1) << "not wound back";

        // The next search settles it.
        ServiceConfig::setBaseURL(standin->baseUrl());
        pagedAnswers();
        const int before = int(searches().size());
        tapSearch();
        waitSearches(before + 1);
        EXPECT_EQ(lastSent().value("pageNumber"), QJsonValue(0));
        EXPECT_EQ(search->dataArr().size(), 10);
        EXPECT_FALSE(search->ctrl_Refresh()->isRefreshing());
        nav = nullptr;
    }
}

TEST_F(SearchListTest, ARowTapChoosesTheSchool)
{
    pagedAnswers();
    for (bool withCoachList : {true, false}) {
        SCOPED_TRACE(withCoachList);
        announced.clear();
        KTOrderTeacherViewController* coaches = nullptr;
        if (withCoachList) {
            coaches = stackOnCoachList();
            list = make<SchoolSelViewController>("SchoolSelViewController");
            pushNow(list);
            search = make<SearchListViewController>("SearchListViewController");
            pushNow(search);
        } else {
            openSearch();
        }
        // The coach list and the school list below ask for their rows as they load; their
        // overlay takes every tap until the answers are in.
        ASSERT_TRUE(ui::test::waitForIdle());
        setKey("驾校");
        tapSearch();
        waitSearches(1);
        tapRow(search->tableView(), 3);
        ui::test::advance(1000);
        ASSERT_EQ(announced.size(), 1);
        EXPECT_EQ(announced[0], (QVariantMap{{"schoolName", "驾校-p0-3"}, {"schoolCode", "C3"}}));
        if (withCoachList) {
            EXPECT_EQ(top(), coaches);
            EXPECT_EQ(nav->viewControllers().size(), 1) << "the school list and the search go with it";
            EXPECT_EQ(coaches->schoolCode(), "C3");
        } else {
            EXPECT_EQ(top(), search);
        }
        ASSERT_TRUE(ui::test::waitForIdle());
        if (withCoachList) {
            // The coach list asks for the chosen school's coaches, for the same learner.
            EXPECT_TRUE(waitForRequest("KRQM3020", QJsonObject{{"schoolcode", "C3"}}));
            EXPECT_EQ(lastParams("KRQM3020").value("uid"), QJsonValue("xueyuan01"));
        }
        standin->clearRequests();
        nav = nullptr;
    }
}

TEST_F(SearchListTest, MapAndBackButtons)
{
    pagedAnswers();
    openSearch();
    setKey("驾校");
    tapSearch();
    waitSearches(1);
    const int rows = int(search->dataArr().size());
    ui::test::tapButton(search->view(), "地图");
    ui::test::advance(1000);
    auto* map = qobject_cast<MapShowSchoolViewController*>(top());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->pageType(), 0);
    EXPECT_EQ(map->kmapView()->annotations().size(), rows);
    ui::test::tapTag(map->view(), 19911022);
    ui::test::advance(1000);
    EXPECT_EQ(top(), search);
    ui::test::tapTag(search->view(), 19911022);
    ui::test::advance(1000);
    EXPECT_EQ(top(), opener);
}
