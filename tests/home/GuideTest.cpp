// The guide: its table of articles, the pages shipped in the package, and the road through
// the guide page, a section's list and an article, as a signed-out user takes it.
#include "HomeFixture.h"

#include "home/KTC_WebLoad.h"
#include "home/KTGudieViewController.h"
#include "home/KTGuideDetailViewController.h"
#include "home/KTGuideListViewController.h"
#include "platform/data/Bundle.h"
#include "platform/lists/AreaDragScroller.h"
#include "platform/lists/ScrollIndicator.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Screen.h"
#include "platform/views/BannerCarousel.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/WebView.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>

namespace home_test {
namespace {

using ui::test::advance;

struct SectionCase {
    int tag;
    const char* title;
    QList<std::pair<const char*, const char*>> articles;  // title, location
};

const std::vector<SectionCase>& guideCases()
{
    static const std::vector<SectionCase> cases = {
        {19911023, "报名须知",
         {{"报名须知", "baomingxuzhi"}, {"学车费用", "xuechefeiyong"}, {"体检事项", "tijianshixiang"},
          {"学车流程", "xuecheliucheng"}, {"驾校退费", "jiaxiaotuifei"}, {"作弊与处罚", "zuobiyuchufa"}}},
        {19911024, "科二教程",
         {{"考试说明", "kaoshishuoming2"}, {"考前准备", "kaoqianzhunbei"}, {"倒车入库", "daocheruku"},
          {"坡道定点停车和起步", "podaodingdian"}, {"侧方停车", "cefangtingche"}, {"曲线行驶", "quxianxingshi"},
          {"直角转弯", "zhijiaozhuanwan"}}},
        {19911025, "科三教程",
         {{"考试说明", "kaoshishuoming3"}, {"上车准备", "shangchezhunbei"}, {"起步", "qibu"},
          {"直线行驶", "zhixianxingshi"}, {"加减档位", "jiajiandangwei"}, {"变更车道", "biangengchedao"},
          {"靠边停车", "kaobiantingche"}, {"通过路口", "tongguolukou"}, {"通过各区域", "tongguogequyu"},
          {"会车", "huiche"}, {"超车", "chaoche"}, {"掉头", "diaotou"}, {"夜间行驶", "yejianxingshi"},
          {"路考口诀", "lukaokoujue"}, {"做好七步，路考必过", "zuohaoqibu"}, {"五招远离路考恐惧", "wuzhaoyuanli"}}},
        {19911026, "领照须知",
         {{"领驾照时间和地点", "shijiandidian"}, {"驾照年审/年检", "nianshen"}, {"驾照换证", "huanzheng"},
          {"驾照遗失", "yishi"}, {"驾照挂失", "guashi"}}},
        {19911027, "新手上路",
         {{"上路前注意事项", "slqzysx"}, {"行驶时注意事项", "xsszysx"}, {"停车时注意事项", "tcszysx"},
          {"日常维护与检查", "rcwhyjc"}, {"开车十大注意事项", "kaiche"}, {"车辆基本操作", "cheliang"},
          {"完美刹车的八个技巧", "wanmei"}, {"行车出现故障如何处理", "xingche"}, {"特殊路况行车要领", "teshu"},
          {"如何正确停车", "ruhe"}, {"发生事故如何处理", "fasheng"}, {"新手上路最容易犯的错", "xinshou"}}},
    };
    return cases;
}

TEST(GuideTable, SectionsHoldTheirArticlesInOrder)
{
    int total = 0;
    for (const SectionCase& c : guideCases()) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(KTC_WebLoad::sectionTitle(c.tag), QString::fromUtf8(c.title));
        const QList<KTC_WebLoad> records = KTC_WebLoad::sectionRecords(c.tag);
        ASSERT_EQ(records.size(), c.articles.size());
        for (int i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].str_Name, QString::fromUtf8(c.articles[i].first));
            EXPECT_EQ(QFileInfo(records[i].str_Location).fileName(), QString::fromLatin1(c.articles[i].second) + ".html");
            EXPECT_EQ(records[i].index_Tag, i + 1);
        }
        total += int(records.size());
    }
    EXPECT_EQ(total, 46);
    EXPECT_EQ(KTC_WebLoad::sectionTags(), (QList<int>{19911023, 19911024, 19911025, 19911026, 19911027}));
    for (int tag : {0, 19911022, 19911028}) {
        EXPECT_TRUE(KTC_WebLoad::sectionTitle(tag).isEmpty()) << tag;
        EXPECT_TRUE(KTC_WebLoad::sectionRecords(tag).isEmpty()) << tag;
    }
    // A page the package does not hold has no location.
    EXPECT_TRUE(KTC_WebLoad::webLoadModelWithName("无", "nosuchpage", 1).str_Location.isEmpty());
}

// Every address a page or its style sheet names: src, href and url(...).
QStringList referencesIn(const QString& text)
{
    static const QRegularExpression attribute(QStringLiteral(R"((?:src|href)\s*=\s*["']([^"']*)["'])"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*["']?([^"')]*)["']?\s*\))"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QRegularExpression* re : {&attribute, &url})
        for (auto it = re->globalMatch(text); it.hasNext();)
            found << it.next().captured(1);
    return found;
}

TEST(GuidePages, EveryArticleShipsAsAUtf8PageWithItsResourcesInsideThePackage)
{
    QSet<QString> checkedSheets;
    for (const SectionCase& c : guideCases()) {
        for (const KTC_WebLoad& record : KTC_WebLoad::sectionRecords(c.tag)) {
            SCOPED_TRACE(record.str_Name.toStdString());
            ASSERT_FALSE(record.str_Location.isEmpty());
            QFile file(record.str_Location);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString html = decoder.decode(bytes);
            EXPECT_FALSE(decoder.hasError()) << "not UTF-8";

            QTextDocument document;
            document.setHtml(html);
            EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).trimmed().isEmpty()) << "no title";

            const QUrl base = KTGuideDetailViewController::baseURLForPage(record.str_Location);
            ASSERT_TRUE(base.toString().endsWith('/'));
            const QString folder = base.toLocalFile();
            QStringList texts{html};
            QStringList refs = referencesIn(html);
            // The style sheets the page names, checked the same way.
            for (const QString& ref : referencesIn(html)) {
                if (!ref.endsWith(".css") || checkedSheets.contains(ref))
                    continue;
                checkedSheets.insert(ref);
                QFile sheet(base.resolved(QUrl(ref)).toLocalFile());
                if (sheet.open(QIODevice::ReadOnly)) {
                    const QString css = QString::fromUtf8(sheet.readAll());
                    texts << css;
                    refs << referencesIn(css);
                }
            }
            for (const QString& text : texts) {
                EXPECT_FALSE(text.contains("<script", Qt::CaseInsensitive));
                EXPECT_FALSE(text.contains("javascript:", Qt::CaseInsensitive));
                EXPECT_FALSE(text.contains(QRegularExpression(R"((?:src|href)\s*=\s*["']?\s*(?:[a-z]+:|//))",
                                                             QRegularExpression::CaseInsensitiveOption)))
                    << "an address outside the package";
                EXPECT_FALSE(text.contains("@import", Qt::CaseInsensitive));
            }
            for (const QString& ref : refs) {
                if (ref.startsWith('#'))
                    continue;
                const QUrl target = base.resolved(QUrl(ref));
                ASSERT_TRUE(target.isLocalFile()) << ref.toStdString();
                const QString path = QFileInfo(target.toLocalFile()).absoluteFilePath();
                EXPECT_TRUE(path.startsWith(folder)) << ref.toStdString() << " leaves the package folder";
                EXPECT_TRUE(QFileInfo(path).isFile()) << ref.toStdString() << " is missing";
            }
        }
    }
    EXPECT_FALSE(checkedSheets.isEmpty());
}

class GuideTest : public HomeTest {
protected:
    KTGudieViewController* openGuide()
    {
        KTRootViewController* root = launch();
        ui::test::tapTag(root->view(), 19911023);
        advance(500);
        auto* guide = qobject_cast<KTGudieViewController*>(nav->topViewController());
        EXPECT_NE(guide, nullptr);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        return guide;
    }
    KTGuideListViewController* openSection(KTGudieViewController* guide, int tag)
    {
        ui::test::tapTag(guide->view(), tag);
        advance(500);
        auto* list = qobject_cast<KTGuideListViewController*>(nav->topViewController());
        EXPECT_NE(list, nullptr) << tag;
        return list;
    }
    KTGuideDetailViewController* openRow(KTGuideListViewController* list, int row)
    {
        list->tab_List()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
        ui::TableViewCell* cell = list->tab_List()->cellForRowAtIndexPath({0, row});
        EXPECT_NE(cell, nullptr) << row;
        if (!cell)
            return nullptr;
        ui::test::tap(cell);
        advance(500);
        auto* detail = qobject_cast<KTGuideDetailViewController*>(nav->topViewController());
        EXPECT_NE(detail, nullptr) << row;
        return detail;
    }
    // Signed out, through the guide page and a section's list to one of its articles.
    KTGuideDetailViewController* openArticle(int section, int row)
    {
        cacheBanner(bannerAnswer(0));
        KTGudieViewController* guide = openGuide();
        KTGuideListViewController* list = guide ? openSection(guide, section) : nullptr;
        return list ? openRow(list, row) : nullptr;
    }
    void back(ui::ViewController* screen)
    {
        ui::test::tapTag(screen->view(), 19911022);
        advance(500);
    }
    static QStringList rowTitles(KTGuideListViewController* list)
    {
        QStringList titles;
        ui::TableView* table = list->tab_List();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            table->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
            titles << table->cellForRowAtIndexPath({0, row})->textLabel()->text();
        }
        return titles;
    }
};

TEST_F(GuideTest, SignedOutTheSectionsAndTheirArticlesOpenByTaps)
{
    cacheBanner(bannerAnswer(0));
    KTGudieViewController* guide = openGuide();
    ASSERT_NE(guide, nullptr);
    for (const SectionCase& c : guideCases()) {
        SCOPED_TRACE(c.title);
        KTGuideListViewController* list = openSection(guide, c.tag);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->lab_Text()->text(), QString::fromUtf8(c.title));
        QStringList expected;
        for (const auto& article : c.articles)
            expected << QString::fromUtf8(article.first);
        EXPECT_EQ(rowTitles(list), expected);
        if (c.tag == 19911025)
            ui::test::screenshot(window(), "guide_list_subject3");
        back(list);
        EXPECT_EQ(nav->topViewController(), guide);
    }

    // The two "考试说明" rows open their own pages.
    QStringList pages;
    for (int tag : {19911024, 19911025}) {
        KTGuideListViewController* list = openSection(guide, tag);
        ASSERT_NE(list, nullptr);
        KTGuideDetailViewController* detail = openRow(list, 0);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->lab_Title()->text(), "考试说明");
        EXPECT_FALSE(detail->web_Load()->plainText().trimmed().isEmpty());
        pages << QFileInfo(detail->model_WebLoad().str_Location).fileName() + "|" + detail->web_Load()->plainText();
        back(detail);
        EXPECT_EQ(nav->topViewController(), list);
        back(list);
    }
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].startsWith("kaoshishuoming2.html|"));
    EXPECT_TRUE(pages[1].startsWith("kaoshishuoming3.html|"));
    EXPECT_NE(pages[0].section('|', 1), pages[1].section('|', 1));

    back(guide);
    ASSERT_EQ(nav->viewControllers().size(), 1);
    EXPECT_NE(qobject_cast<KTRootViewController*>(nav->topViewController()), nullptr);
}

TEST_F(GuideTest, AnArticleShowsItsPictureFromThePackage)
{
    KTGuideDetailViewController* detail = openArticle(19911024, 2);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->lab_Title()->text(), "倒车入库");
    EXPECT_EQ(detail->web_Load()->evaluate("document.title"), "倒车入库");
    EXPECT_TRUE(detail->web_Load()->plainText().contains("倒车入库"));
    // The picture named by its relative address comes from the article's own folder.
    QTextDocument* document = detail->web_Load()->textBrowser()->document();
    const QVariant picture = document->resource(QTextDocument::ImageResource, QUrl("guide_daocheruku.svg"));
    ASSERT_TRUE(picture.isValid());
    QImage image;
    if (picture.canConvert<QImage>())
        image = picture.value<QImage>();
    if (image.isNull())
        image = QImage::fromData(picture.toByteArray());
    EXPECT_FALSE(image.isNull());
    // A name outside the folder is not served.
    EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl("../images/home/A_RootImage_Logo.svg")).isValid());
    ui::test::screenshot(window(), "guide_article_daocheruku");
}

TEST_F(GuideTest, AFingerScrollsAnArticleAndSelectsNoText)
{
    KTGuideDetailViewController* detail = openArticle(19911025, 12);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->lab_Title()->text(), "夜间行驶");
    ui::WebView* web = detail->web_Load();
    QTextBrowser* browser = web->textBrowser();
    QScrollBar* bar = browser->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 300) << "the article is longer than the screen";
    // No desktop scroll bar beside the page, no indicator before anything moves.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(web->dragScroller()->indicator()->isVisible());

    // At the top, a finger pulled down and across cannot move the page: it crosses the text,
    // and still selects none of it.
    {
        ui::test::Finger finger(web, QPoint(30, 60));
        for (int step = 1; step <= 6; ++step) {
            advance(16);
            finger.moveTo(40.0f * step, 30.0f * step);
            EXPECT_EQ(bar->value(), 0);
            EXPECT_FALSE(browser->textCursor().hasSelection()) << "step " << step;
        }
        finger.lift();
    }
    advance(1000);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(browser->textCursor().hasSelection());

    {
        ui::test::Finger finger(web);
        for (int step = 1; step <= 5; ++step) {
            advance(16);
            finger.moveTo(0, -40.0f * step);
        }
        // The page follows the finger, the thin indicator shows, nothing is selected.
        EXPECT_EQ(bar->value(), 200);
        EXPECT_TRUE(web->dragScroller()->indicator()->isVisible());
        EXPECT_LE(web->dragScroller()->indicator()->width(), 4);
        EXPECT_FALSE(browser->textCursor().hasSelection());
        ui::test::screenshot(window(), "guide_drag_yejianxingshi");
        // A quick finger lifted: the page glides on and comes to rest.
        finger.lift();
    }
    advance(4000);
    EXPECT_GT(bar->value(), 260);
    EXPECT_FALSE(browser->textCursor().hasSelection());
    EXPECT_FALSE(web->dragScroller()->indicator()->isVisible());

    // A finger that rests before lifting leaves the page where it is, and dragging back down
    // stops at the top.
    {
        ui::test::Finger finger(web);
        advance(16);
        finger.moveTo(0, 30);
        advance(300);
        finger.lift();
    }
    const int rested = bar->value();
    advance(1000);
    EXPECT_EQ(bar->value(), rested);
    ui::test::dragTap(web, 0, 5000);
    EXPECT_EQ(bar->value(), 0);

    // A still tap stays a tap: the page does not move.
    ui::test::tap(web);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(nav->topViewController(), detail);
}

TEST_F(GuideTest, AMissingArticleIsAnEmptyPageAndALoadFailureIsReported)
{
    openPage("KTGuideListViewController");
    auto* list = qobject_cast<KTGuideListViewController*>(nav->topViewController());
    ASSERT_NE(list, nullptr);
    list->setArr_DataSource({KTC_WebLoad::webLoadModelWithName("无此文章", "nosuchpage", 1)});
    list->tab_List()->reloadData();
    ui::ProgressHUD::clearHistory();
    KTGuideDetailViewController* detail = openRow(list, 0);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->lab_Title()->text(), "无此文章");
    EXPECT_TRUE(detail->web_Load()->plainText().trimmed().isEmpty());
    EXPECT_TRUE(ui::ProgressHUD::history().isEmpty());
    EXPECT_EQ(ui::test::topAlert(), nullptr);

    // The web view reports a failed load: a link it cannot fetch.
    detail->web_Load()->loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(closedPort())));
    ASSERT_TRUE(ui::test::waitUntil([] { return ui::ProgressHUD::currentKind() == ui::ProgressHUD::Kind::Error; }));
    EXPECT_EQ(ui::ProgressHUD::currentText(), "加载失败,请求稍后再试");
}

TEST_F(GuideTest, ASenderOutsideTheTableGivesAnEmptyUntitledList)
{
    cacheBanner(bannerAnswer(0));
    KTGudieViewController* guide = openGuide();
    ASSERT_NE(guide, nullptr);
    ui::View stranger;
    stranger.setTag(19911099);
    guide->performSegue("SEGUE_PUSH_GuideList", &stranger);
    advance(500);
    auto* list = qobject_cast<KTGuideListViewController*>(nav->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tab_List()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(list->lab_Text()->text().isEmpty());
    // A button of another tag opens nothing.
    back(list);
    guide->buttonClicked(&stranger);
    advance(500);
    EXPECT_EQ(nav->topViewController(), guide);
}

TEST_F(GuideTest, OnAShortScreenTheListAndTheArticleReachTheFoot)
{
    ui::Screen::main().setSize({320, 480});
    window()->fitToScreen();
    cacheBanner(bannerAnswer(0));
    KTGudieViewController* guide = openGuide();
    ASSERT_NE(guide, nullptr);
    auto* bottom = guide->outlet<ui::ImageView>("imgV_Bottom");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->frame().y + bottom->frame().height, 480);
    KTGuideListViewController* list = openSection(guide, 19911027);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tab_List()->frame(), (ui::Rect{0, 64, 320, 416}));
    KTGuideDetailViewController* detail = openRow(list, 0);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->web_Load()->frame(), (ui::Rect{0, 64, 320, 416}));
    ui::test::screenshot(window(), "guide_article_320x480");
}

TEST_F(GuideTest, TheGuidePageShowsTheBanner)
{
    cacheBanner(bannerAnswer(2));
    KTGudieViewController* guide = openGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->scrolCus()->numberOfPages(), 2);
    quietPeriod();
    ui::test::advance(1);
    ui::test::screenshot(window(), "guide_page");
}

}  // namespace
}  // namespace home_test
