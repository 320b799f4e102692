// Where the banner screens take their pictures from, and the banner web page.
#include "HomeFixture.h"

#include "home/BannerHelper.h"
#include "home/QMRootScrollWebViewController.h"
#include "platform/views/BannerCarousel.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/Screen.h"
#include "platform/views/WebView.h"
#include "platform/data/ReachabilityPrivate.h"

#include <algorithm>

namespace home_test {
namespace {

using ui::test::advance;

enum class Service { Accepts, AcceptsTooDeepToArchive, AcceptsTooLargeToKeep, Refuses, Unreachable };

standin::Reply serviceReply(Service service, const QJsonObject& accepted)
{
    switch (service) {
    case Service::Accepts:
        return standin::Reply::json(accepted);
    case Service::AcceptsTooDeepToArchive: {
        // The answer as deep as an answer may be read; the archive would put it two levels
        // deeper, past what can be read back.
        QJsonValue deep = QJsonArray{};
        for (int level = 1; level < 1022; ++level)
            deep = QJsonArray{deep};
        QJsonObject answer = accepted;
        answer.insert("extra", deep);
        return standin::Reply::json(answer);
    }
    case Service::AcceptsTooLargeToKeep: {
        // Larger than a banner: each record's link one byte too long to fit them all.
        QJsonObject answer = accepted;
        QJsonArray records = answer.value("datas").toArray();
        const qsizetype each = BannerHelper::kMaximumCachedBytes / std::max<qsizetype>(1, records.size()) + 1;
        for (qsizetype i = 0; i < records.size(); ++i) {
            QJsonObject record = records.at(i).toObject();
            record.insert("weburl", record.value("weburl").toString() + "?" + QString(each, QLatin1Char('x')));
            records[i] = record;
        }
        answer.insert("datas", records);
        return standin::Reply::json(answer);
    }
    case Service::Refuses:
        return standin::Reply::answer("0", "暂无图片");
    case Service::Unreachable:
        break;
    }
    standin::Reply reply;
    reply.status = 503;
    reply.body = "busy";
    return reply;
}

QJsonValue cachedAnswer()
{
    QMBaseTool::resetForTesting();  // read the archive again, as a relaunch would
    return QMBaseTool::currentUserInfo()->imagesJson();
}

TEST_F(HomeTest, RootScreenAsksTheServiceFirst)
{
    struct Case {
        const char* what;
        bool reachable;
        int cached;  // pictures in the cached answer, -1 for none
        Service service;
        int pages;
        int requests;
        int cachedAfter;  // pictures in the cache afterwards, -1 for none
        QString overlay;
    };
    const std::vector<Case> cases = {
        {"first launch", true, -1, Service::Accepts, 3, 1, 3, ""},
        {"renews the cache", true, 1, Service::Accepts, 3, 1, 3, ""},
        {"too deep to archive: shown, the cache kept", true, 1, Service::AcceptsTooDeepToArchive, 3, 1, 1, ""},
        {"larger than a banner: shown, the cache kept", true, 1, Service::AcceptsTooLargeToKeep, 3, 1, 1, ""},
        {"refused: empty despite the cache", true, 1, Service::Refuses, 0, 1, 1, "暂无图片"},
        {"transport failure: empty despite the cache", true, 1, Service::Unreachable, 0, 1, 1, "网络连接超时，请检查网络连接"},
        {"offline shows the cache", false, 1, Service::Accepts, 1, 0, 1, ""},
        {"offline without a cache", false, -1, Service::Accepts, 0, 0, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(QMBaseTool::archivePath());
        QMBaseTool::resetForTesting();
        ui::ProgressHUD::clearHistory();
        standin->clearRequests();
        if (c.cached >= 0)
            cacheBanner(bannerAnswer(c.cached));
        ui::ReachabilityPrivate::setForced(c.reachable);
        answer("KRQM1070", serviceReply(c.service, bannerAnswer(3)));

        KTRootViewController* root = launch();
        if (c.requests)
            settle([&] { return requestsFor("KRQM1070") == c.requests && root->scrolCus()->numberOfPages() == c.pages; });
        quietPeriod();
        advance(1);
        EXPECT_EQ(root->scrolCus()->numberOfPages(), c.pages);
        EXPECT_EQ(requestsFor("KRQM1070"), c.requests);
        const QJsonValue cache = cachedAnswer();
        EXPECT_EQ(cache.isObject() ? int(cache["datas"].toArray().size()) : -1, c.cachedAfter);
        if (!c.overlay.isEmpty()) {
            EXPECT_EQ(ui::ProgressHUD::currentText(), c.overlay);
        }
    }
}

TEST_F(HomeTest, SectionPagesShowTheCacheFirst)
{
    struct Case {
        const char* what;
        int cached;
        Service service;
        int pages;
        int requests;
        int cachedAfter;
    };
    const std::vector<Case> cases = {
        {"cache with pictures", 2, Service::Accepts, 2, 0, 2},
        {"cache with an empty list sends nothing", 0, Service::Accepts, 0, 0, 0},
        {"no cache: asks and keeps the answer", -1, Service::Accepts, 3, 1, 3},
        {"no cache, refused", -1, Service::Refuses, 0, 1, -1},
        {"no cache, no network", -1, Service::Unreachable, 0, 1, -1},
    };
    for (const QString page : {"KTPracticeViewController", "KTTeachViewController", "KTLearnViewController", "KTGudieViewController"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(page.toStdString() + ": " + c.what);
            QFile::remove(QMBaseTool::archivePath());
            QMBaseTool::resetForTesting();
            standin->clearRequests();
            if (c.cached >= 0)
                cacheBanner(bannerAnswer(c.cached));
            answer("KRQM1070", serviceReply(c.service, bannerAnswer(3)));

            ui::ViewController* screen = openPage(page);
            auto* carousel = screen->outlet<ui::BannerCarousel>("scrolCus");
            ASSERT_NE(carousel, nullptr);
            if (c.requests)
                settle([&] { return requestsFor("KRQM1070") == c.requests && carousel->numberOfPages() == c.pages; });
            quietPeriod();
            advance(1);
            EXPECT_EQ(carousel->numberOfPages(), c.pages);
            EXPECT_EQ(requestsFor("KRQM1070"), c.requests);
            const QJsonValue cache = cachedAnswer();
            EXPECT_EQ(cache.isObject() ? int(cache["datas"].toArray().size()) : -1, c.cachedAfter);
        }
    }
}

TEST_F(HomeTest, ScreenOfClassZeroGetsAnEmptyBanner)
{
    // 400 points at scale 2 is 800 pixels: neither the 640 nor the 960 pictures fit.
    ui::Screen::main().setSize({320, 400});
    window()->fitToScreen();
    cacheBanner(bannerAnswer(2));
    ui::ViewController* page = openPage("KTPracticeViewController");
    advance(1);
    EXPECT_EQ(page->outlet<ui::BannerCarousel>("scrolCus")->numberOfPages(), 0);

    answer("KRQM1070", standin::Reply::json(bannerAnswer(2)));
    KTRootViewController* root = launch();
    ASSERT_TRUE(settle([&] { return requestsFor("KRQM1070") == 1; }));
    quietPeriod();
    EXPECT_EQ(root->scrolCus()->numberOfPages(), 0);
}

TEST_F(HomeTest, TappingABannerOpensItsPageWithThePageTitle)
{
    cacheBanner(bannerAnswer(2));
    ui::ViewController* page = openPage("KTLearnViewController");
    auto* carousel = page->outlet<ui::BannerCarousel>("scrolCus");
    carousel->setCurrentPage(1);
    ui::test::tap(carousel);
    advance(500);
    auto* web = qobject_cast<QMRootScrollWebViewController*>(nav->topViewController());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->webUrl(), standin->rootUrl() + "/store/news/2");
    ASSERT_TRUE(settle([&] { return web->titleLabels()->text() == "Qomar学车"; }));
    EXPECT_TRUE(web->webView()->plainText().contains("最新版本"));

    // Its back button returns to the page.
    ui::test::tapTag(web->view(), 19911022);
    advance(500);
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(HomeTest, BannerPageOpensOnlyWebAddresses)
{
    QTemporaryDir dir;
    QFile local(dir.filePath("page.html"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("<html><head><title>local</title></head><body>local page</body></html>");
    local.close();

    // The link comes from the service and is kept in the archive: only web addresses load.
    for (const QString& link : {QString(), QString("file://") + local.fileName(), QUrl::fromLocalFile(local.fileName()).toString(),
                               QString("javascript:alert(document.title)"), QString("not an address"),
                               QString("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(link.toStdString());
        auto* web = qobject_cast<QMRootScrollWebViewController*>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("QMRootScrollWebViewController"));
        ASSERT_NE(web, nullptr);
        web->setWebUrl(link);
        nav = new ui::NavigationController(web);
        showRoot(nav);
        quietPeriod();
        EXPECT_FALSE(web->webView()->isLoading());
        EXPECT_EQ(web->webView()->plainText(), "");
        EXPECT_EQ(web->titleLabels()->text(), "详情");
    }
}

TEST_F(HomeTest, SectionPageButtons)
{
    cacheBanner(bannerAnswer(1));
    ui::ViewController* learn = openPage("KTLearnViewController");
    ui::ViewController* base = nav->viewControllers().first();
    ASSERT_EQ(base, learn);
    auto* practice = ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("KTPracticeViewController");
    nav->pushViewController(practice, false);
    advance(500);
    ui::test::tapTag(practice->view(), 19911022);
    advance(500);
    EXPECT_EQ(nav->topViewController(), learn) << "back pops the page";
}

TEST_F(HomeTest, SectionPageScreenshot)
{
    answer("KRQM1070", standin::Reply::json(bannerAnswer(2)));
    ui::ViewController* page = openPage("KTPracticeViewController");
    auto* carousel = page->outlet<ui::BannerCarousel>("scrolCus");
    ASSERT_TRUE(settle([&] {
        auto* first = carousel->imageViewAtPage(0);
        return first && first->image().name() != "tempImg";
    }));
    ui::test::screenshot(window(), "home_practice");
    QFile::remove(QMBaseTool::archivePath());
    QMBaseTool::resetForTesting();
    ui::ViewController* learn = openPage("KTLearnViewController");
    settle([&] { return learn->outlet<ui::BannerCarousel>("scrolCus")->numberOfPages() == 2; });
    ui::test::screenshot(window(), "home_learn");
}

}  // namespace
}  // namespace home_test

namespace home_test {
namespace {

TEST_F(HomeTest, MainStoryboardHoldsEveryScreenItsSeguesLeadTo)
{
    ui::Storyboard* storyboard = ui::Storyboard::storyboardWithName("Main");
    ASSERT_NE(storyboard, nullptr);
    QStringList problems;
    for (const QString& problem : storyboard->check()) {
        // The theory screens arrive with their own scenes.
        if ((problem.contains("/home/") || problem.contains("KTRootViewController.scene")) &&
            !problem.contains("'Subject"))
            problems << problem;
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

}  // namespace
}  // namespace home_test
