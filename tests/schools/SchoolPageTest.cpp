// The school page: its header from the list record, the service's introduction, the call,
// the map and choosing the school.
#include "SchoolPagesFixture.h"

#include "platform/navigation/Application.h"
#include "platform/system/KitCalls.h"
#include "platform/views/AlertView.h"
#include "platform/views/WebView.h"
#include "platform/navigation/ApplicationPrivate.h"
#include "support/Stars.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

using namespace schools_test;

namespace {

class SchoolPageTest : public SchoolPagesTest {
protected:
    void SetUp() override
    {
        SchoolPagesTest::SetUp();
        answer("KRQM3031", standin::Reply::answer("1", "", {QStringLiteral("<p>驾校介绍</p>")}));
    }
    void closePage()
    {
        nav->popToRootViewController(false);
        ui::test::processEvents();
    }
};

// Takes the telephone addresses the desktop is handed.
class Dialer : public QObject {
    Q_OBJECT
public:
    QList<QUrl> dialled;
    Q_INVOKABLE void dial(const QUrl& url) { dialled << url; }
};

// The point of the window over the page's link whose text is `text`.
QPoint linkAt(ui::Window* window, ui::WebView* web, const QString& text)
{
    QTextBrowser* browser = web->textBrowser();
    const QTextCursor found = browser->document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(browser->document());
    inside.setPosition(found.selectionStart() + 1);
    return browser->viewport()->mapTo(window, browser->cursorRect(inside).center());
}

// Taps the link whose text is `text` in the page, through the window.
void tapLink(ui::Window* window, ui::WebView* web, const QString& text)
{
    const QPoint at = linkAt(window, web, text);
    ui::test::tapAt(window, ui::Point{float(at.x()), float(at.y())});
}

}  // namespace

TEST_F(SchoolPageTest, HeaderFromTheRecord)
{
    struct Case {
        const char* name;
        QJsonObject record;
        QString title, enrolment, distance, phone, address;
        int stars;
    };
    QJsonObject full = school("成都春熙驾校", "JX028001");
    full["distance"] = "1500";
    full["level"] = "3";
    QJsonObject nulls{{"schoolname", QJsonValue::Null}, {"trainnum", QJsonValue::Null}, {"traintime", QJsonValue::Null},
                      {"distance", QJsonValue::Null}, {"phone", QJsonValue::Null}, {"address", QJsonValue::Null},
                      {"level", QJsonValue::Null}};
    QJsonObject numbers{{"schoolname", "数字驾校"}, {"trainnum", 25}, {"traintime", 60.5}, {"distance", 800}, {"level", 9}};
    const std::vector<Case> cases = {
        // Metres as they are, with the full-width colon (the list row shows "1Km500m").
        {"full", full, "成都春熙驾校", "(已有1191人报名,72学时)", "距离：1500", "028-82987106",
         "成都市锦江区红星路三段306号", 3},
        {"absent", QJsonObject{{"schoolname", "空驾校"}}, "空驾校", "(已有0人报名,0学时)", "暂无距离", "", "", 0},
        {"null", nulls, "", "(已有人报名,学时)", "距离：", "", "", 0},
        {"numbers", numbers, "数字驾校", "(已有25人报名,60.5学时)", "距离：800", "", "", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolInfoViewController* page = openPage(c.record);
        waitPage();
        EXPECT_EQ(labelText(page, "titleLab"), c.title);
        EXPECT_EQ(labelText(page, "nameLab"), c.title);
        EXPECT_EQ(labelText(page, "numLab"), c.enrolment);
        EXPECT_EQ(labelText(page, "disLab"), c.distance);
        EXPECT_EQ(labelText(page, "phoneLab"), c.phone);
        EXPECT_EQ(labelText(page, "poiLab"), c.address);
        EXPECT_EQ(page->outlet("xingView")->findChildren<ui::ImageView*>().size(), 5);
        EXPECT_EQ(ui::test::litStars(page->outlet("xingView")), c.stars);
        closePage();
    }
}

TEST_F(SchoolPageTest, IntroductionOutcomes)
{
    const QString scripted = QStringLiteral(
        "<html><head><title>原来的标题</title><script>document.title='脚本改的标题';</script></head>"
        "<body><p>班型价格</p><script>document.write('脚本写的字');</script>"
        "<a href=\"file:///etc/passwd\">本地文件</a></body></html>");
    struct Case {
        const char* name;
        std::optional<standin::Reply> reply;  // none: the service cannot be reached
        QString pageText;                     // what the page shows ("" an empty page)
        QString title;                        // "document.title"
        QString alert;                        // the refusal's message, when there is an alert
        QString overlayError;
        const char* screenshot = nullptr;
    };
    const std::vector<Case> cases = {
        {"html", standin::Reply::answer("1", "", {"<html><head><title>春熙</title></head><body><h3>春熙驾校简介</h3>"
                                                  "<p>普通班 4200元</p></body></html>",
                                                  "second"}),
         "春熙驾校简介\n普通班 4200元", "春熙", "", "", "school_page_introduction"},
        // After the closed paragraph the link stands on a line of its own, as a browser shows it.
        {"scripts", standin::Reply::answer("1", "", {scripted}), "班型价格\n本地文件", "原来的标题", "", ""},
        {"empty datas", standin::Reply::answer("1", "", {}), "", "", "", ""},
        {"datas of an object", standin::Reply::answer("1", "", {QJsonObject{{"html", "<p>x</p>"}}}), "", "", "", ""},
        {"datas of a number", standin::Reply::answer("1", "", {42}), "", "", "", ""},
        {"refused", standin::Reply::answer("0", "驾校信息不存在"), "", "", "驾校信息不存在", ""},
        {"failure", std::nullopt, "", "", "", "获取信息失败，请检查网络"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin->clearRequests();
        ui::ProgressHUD::clearHistory();
        ServiceConfig::setBaseURL(standin->baseUrl());
        if (c.reply)
            answer("KRQM3031", *c.reply);
        else
            ServiceConfig::setBaseURL(QStringLiteral("http://127.0.0.1:%1/9RkkkkWpTn6/").arg(closedPort()));
        SchoolInfoViewController* page = openPage(school("成都锦华驾校", "JX028003"));
        waitPage();

        EXPECT_EQ(page->webview()->plainText().trimmed(), c.pageText);
        EXPECT_EQ(page->webview()->evaluate("document.title"), c.title);
        EXPECT_TRUE(page->webview()->url().isEmpty()) << "no base address";
        // The header stays whatever the outcome.
        EXPECT_EQ(labelText(page, "nameLab"), "成都锦华驾校");
        ui::AlertView* alert = ui::test::topAlert();
        if (c.alert.isEmpty()) {
            EXPECT_EQ(alert, nullptr);
        } else {
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->tag(), 19951023);
            EXPECT_EQ(alert->title(), "温馨提示");
            EXPECT_EQ(alert->message(), c.alert);
            ui::test::pressAlertButton("确定");
            EXPECT_EQ(top(), page) << "the alert only closes";
        }
        if (!c.overlayError.isEmpty()) {
            EXPECT_EQ(ui::ProgressHUD::currentKind(), ui::ProgressHUD::Kind::Error);
            EXPECT_EQ(ui::ProgressHUD::currentText(), c.overlayError);
        }
        if (c.reply) {
            // The shown school's own code, on the direct road.
            const auto sent = standin->requestsFor("KRQM3031");
            ASSERT_EQ(sent.size(), 1);
            EXPECT_TRUE(sent[0].direct);
            EXPECT_EQ(sent[0].params(), (QJsonObject{{"schoolcode", "JX028003"}}));
        }
        if (c.screenshot)
            ui::test::screenshot(window(), c.screenshot);
        closePage();
        ui::ProgressHUD::dismiss();
        ui::test::advance(5000);
    }
}

TEST_F(SchoolPageTest, ThePageOfARecordWithoutACodeAsksWithAnEmptyCode)
{
    QJsonObject record = school("无代码驾校", "");
    record["schoolcode"] = QJsonValue::Null;
    openPage(record);
    waitPage();
    ASSERT_EQ(standin->requestsFor("KRQM3031").size(), 1);
    EXPECT_EQ(standin->requestsFor("KRQM3031")[0].params(), (QJsonObject{{"schoolcode", ""}}));
}

TEST_F(SchoolPageTest, CallOpensATelephoneAddressOnlyForAPlausibleNumber)
{
    struct Case {
        QJsonValue phone;
        QString url;  // "" nothing is opened
    };
    const std::vector<Case> cases = {
        {"028-85561234", "tel:028-85561234"},
        {"+86 28 8556 1234", "tel:+862885561234"},
        {"(028)85561234", "tel:02885561234"},
        {"13800138000", "tel:13800138000"},
        {"110", "tel:110"},
        {"", ""},
        {QJsonValue::Null, ""},
        {"*#06#", ""},
        {"028-1234;5", ""},
        {"028-1234,5", ""},
        {"028-85561234/028-85561235", ""},
        {"javascript:x", ""},
        {"tel:110", ""},
        {"12", ""},
        {"--()", ""},
        {"86+28", ""},
        {"++8628", ""},
        {"028\n85561234", ""},
        {"028\t85561234", ""},
        {"０２８８５５６１２３４", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone.toString().toStdString());
        QJsonObject record = school("成都春熙驾校", "JX028001");
        record["phone"] = c.phone;
        SchoolInfoViewController* page = openPage(record);
        waitPage();
        // The label shows the number as it came.
        EXPECT_EQ(labelText(page, "phoneLab"), c.phone.toString());

        ui::KitCalls::clear();
        const qsizetype before = ui::Application::sharedApplication()->openedURLs().size();
        ui::test::tapTag(page->view(), 19911023);  // 拨打电话
        const auto opened = ui::Application::sharedApplication()->openedURLs().mid(before);
        if (c.url.isEmpty()) {
            EXPECT_EQ(ui::KitCalls::count("application", "openURL"), 0);
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(ui::test::topAlert(), nullptr);
        } else {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0].toString(), c.url);
            ASSERT_EQ(ui::KitCalls::of("application").size(), 1);
            EXPECT_EQ(ui::KitCalls::of("application")[0].args.value("url").toString(), c.url);
            // The call sheet asks first.
            ASSERT_NE(ui::test::topAlert(), nullptr);
            EXPECT_EQ("tel:" + ui::test::topAlert()->title(), c.url);
            ui::test::pressAlertButton("取消");
        }
        EXPECT_EQ(ui::test::topAlert(), nullptr);
        closePage();
    }
}

TEST_F(SchoolPageTest, MapButtonShowsTheSchoolAlone)
{
    SchoolInfoViewController* page = openPage(school("成都春熙驾校", "JX028001"));
    waitPage();
    ui::test::tapTag(page->view(), 19911024);  // 查看地图
    ui::test::advance(1000);
    auto* map = qobject_cast<SingleSchoolMapViewController*>(top());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->schoolDic(), page->schoolDic());
    ui::test::tapTag(map->view(), 19911022);
    ui::test::advance(1000);
    EXPECT_EQ(top(), page);
    ui::test::tapTag(page->view(), 19911022);
    ui::test::advance(1000);
    EXPECT_EQ(top(), opener);
}

// Choosing on a page without a coach list in the stack announces the school and stays.
TEST_F(SchoolPageTest, ChooseWithoutACoachListStays)
{
    QJsonObject record = school("成都春熙驾校", "JX028001");
    record["schoolcode"] = QJsonValue::Null;
    SchoolInfoViewController* page = openPage(record);
    waitPage();
    ui::test::tapTag(page->view(), 19911025);  // 选择驾校
    ui::test::advance(1000);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0], (QVariantMap{{"schoolName", "成都春熙驾校"}, {"schoolCode", ""}}));
    EXPECT_EQ(top(), page);
}

// The roads to the page from the school list: its logo button, the search results and the
// list's map; choosing there returns to the coach list with the school.
TEST_F(SchoolPageTest, ChooseReturnsToTheCoachListFromEveryRoad)
{
    standin::DemoSchools::install(*standin);
    answer("KRQM3020", standin::Reply::answer("1", ""));
    enum class Road { InfoButton, Search, ListMap };
    for (Road road : {Road::InfoButton, Road::Search, Road::ListMap}) {
        SCOPED_TRACE(int(road));
        announced.clear();
        KTOrderTeacherViewController* coaches = stackOnCoachList();
        list = make<SchoolSelViewController>("SchoolSelViewController");
        pushNow(list);
        waitSettled();
        ASSERT_EQ(list->dataArr().size(), 10);

        QJsonObject chosen;
        switch (road) {
        case Road::InfoButton: {
            chosen = list->dataArr().at(2);
            ui::TableViewCell* cell = table()->cellForRowAtIndexPath({0, 2});
            ASSERT_NE(cell, nullptr);
            ui::test::tap(cell->contentView()->viewWithTag<ui::Button>(2));
            break;
        }
        case Road::Search: {
            ui::test::tapButton(list->view(), "搜索");
            ui::test::advance(1000);
            auto* search = qobject_cast<SearchListViewController*>(top());
            ASSERT_NE(search, nullptr);
            ui::test::typeInto(search->keyField(), "龙");
            ui::test::tapButton(search->view(), "搜索");
            ASSERT_TRUE(ui::test::waitUntil([search] { return search->dataArr().size() == 2; }));
            ui::test::advance(1000);
            chosen = search->dataArr().at(1);
            ui::TableViewCell* cell = search->tableView()->cellForRowAtIndexPath({0, 1});
            ASSERT_NE(cell, nullptr);
            ui::test::tap(cell->contentView()->viewWithTag<ui::Button>(1));
            break;
        }
        case Road::ListMap: {
            ui::test::tapButton(list->view(), "地图");
            ui::test::advance(1000);
            auto* map = qobject_cast<MapShowSchoolViewController*>(top());
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->kmapView()->annotations().size(), 10);
            // The map is centred on the first school; its pin's bubble.
            chosen = list->dataArr().first();
            map->kmapView()->selectAnnotation(map->kmapView()->annotations().first(), false);
            tapBubble(map->kmapView());
            break;
        }
        }
        ui::test::advance(1000);
        auto* page = qobject_cast<SchoolInfoViewController*>(top());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->schoolDic(), chosen);
        waitPage();
        EXPECT_EQ(standin->requestsFor("KRQM3031").last().params().value("schoolcode"), chosen.value("schoolcode"));
        EXPECT_TRUE(page->webview()->plainText().contains(chosen.value("schoolname").toString()));

        ui::test::tapTag(page->view(), 19911025);  // 选择驾校
        ui::test::advance(1000);
        EXPECT_EQ(top(), coaches);
        EXPECT_EQ(nav->viewControllers().size(), 1);
        ASSERT_EQ(announced.size(), 1);
        EXPECT_EQ(announced[0], (QVariantMap{{"schoolName", chosen.value("schoolname").toString()},
                                             {"schoolCode", chosen.value("schoolcode").toString()}}));
        EXPECT_EQ(coaches->schoolCode(), chosen.value("schoolcode").toString());
        nav = nullptr;
        ui::test::processEvents();
    }
}

// An introduction that gives its number as a link: the link calls as the button does, and no
// link takes the introduction away.
TEST_F(SchoolPageTest, LinksInTheIntroductionCallOrDoNothing)
{
    answer("KRQM3031",
           standin::Reply::answer(
               "1", "",
               {QStringLiteral("<h3>锦华驾校简介</h3><p>咨询电话：<a href=\"tel:028-85561234\">拨号</a></p>"
                               "<p><a href=\"file:///etc/passwd\">本地文件</a> <a href=\"javascript:alert(1)\">脚本链接</a> "
                               "<a onclick=\"x()\" href=\"data:text/html,x\">数据链接</a></p>")}));
    ui::KitCalls::clear();
    SchoolInfoViewController* page = openPage(school("成都锦华驾校", "JX028003"));
    waitPage();
    const QString text = page->webview()->plainText();
    ASSERT_TRUE(text.contains("拨号"));

    for (const char* dead : {"本地文件", "脚本链接", "数据链接"}) {
        SCOPED_TRACE(dead);
        const qsizetype before = ui::Application::sharedApplication()->openedURLs().size();
        tapLink(window(), page->webview(), QString::fromUtf8(dead));
        EXPECT_EQ(page->webview()->plainText(), text);
        EXPECT_EQ(ui::test::topAlert(), nullptr);
        EXPECT_EQ(ui::Application::sharedApplication()->openedURLs().size(), before);
    }

    // A finger that comes down on the number's link, is dragged and is lifted on the link
    // again has made a drag, not a tap: nothing opens.
    {
        const qsizetype before = ui::Application::sharedApplication()->openedURLs().size();
        ui::test::Finger finger(window(), linkAt(window(), page->webview(), "拨号"));
        for (const QPoint step : {QPoint(0, 20), QPoint(0, 45), QPoint(12, 20), QPoint(2, 0)}) {
            ui::test::advance(16);
            finger.moveTo(float(step.x()), float(step.y()));
        }
        finger.lift();
        ui::test::advance(500);
        EXPECT_EQ(ui::test::topAlert(), nullptr);
        EXPECT_EQ(ui::Application::sharedApplication()->openedURLs().size(), before);
        EXPECT_EQ(page->webview()->plainText(), text);
    }

    tapLink(window(), page->webview(), "拨号");
    ui::AlertView* sheet = ui::test::topAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "028-85561234");
    EXPECT_EQ(sheet->buttonTitles(), (QStringList{"取消", "呼叫"}));
    ui::test::screenshot(window(), "school_link_call_sheet");
    ui::test::pressAlertButton("取消");
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(page->webview()->plainText(), text);
    EXPECT_EQ(ui::KitCalls::count("application", "call"), 0);
}

// 呼叫 hands the address to the desktop; where nothing takes it, a sheet says so.
TEST_F(SchoolPageTest, CallSheetHandsTheNumberOnOrSaysItCannot)
{
    ui::KitCalls::clear();
    SchoolInfoViewController* page = openPage(school("成都春熙驾校", "JX028001"));
    waitPage();
    ui::test::tapTag(page->view(), 19911023);  // 拨打电话
    ASSERT_NE(ui::test::topAlert(), nullptr);
    EXPECT_EQ(ui::test::topAlert()->title(), "028-82987106");
    ui::test::screenshot(window(), "school_call_sheet");

    // Nothing on this desktop takes a call (the desktop is not asked under tests).
    ui::test::pressAlertButton("呼叫");
    ui::AlertView* note = ui::test::topAlert();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->title(), "028-82987106");
    EXPECT_EQ(note->message(), "这台设备上没有能拨打电话的程序");
    ui::test::screenshot(window(), "school_call_unavailable");
    ui::test::pressAlertButton("好");
    EXPECT_EQ(ui::test::topAlert(), nullptr);

    // A desktop that takes "tel:" addresses gets the number, and no second sheet shows.
    Dialer dialer;
    QDesktopServices::setUrlHandler("tel", &dialer, "dial");
    ui::ApplicationPrivate::setOpensURLsExternally(true);
    ui::test::tapTag(page->view(), 19911023);
    ui::test::pressAlertButton("呼叫");
    ui::ApplicationPrivate::setOpensURLsExternally(false);
    QDesktopServices::unsetUrlHandler("tel");
    EXPECT_EQ(dialer.dialled, (QList<QUrl>{QUrl("tel:028-82987106")}));
    EXPECT_EQ(ui::test::topAlert(), nullptr);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(ui::KitCalls::count("application", "call"), 2);
}

#include "SchoolPageTest.moc"
