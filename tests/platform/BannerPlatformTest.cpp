// The picture loader, the banner carousel and the web view, against the in-process stand-in.
#include "platform/views/BannerCarousel.h"
#include "platform/data/ImageLoader.h"
#include "platform/views/ImageView.h"
#include "platform/data/FileSystem.h"
#include "platform/system/Scheduler.h"
#include "platform/views/WebView.h"
#include "platform/navigation/Application.h"
#include "platform/navigation/Window.h"
#include "platform/views/AlertView.h"
#include "platform/views/AlertViewPrivate.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <memory>

namespace {

using namespace ui;
using ui::test::advance;
using ui::test::waitUntil;

class PlatformPiecesTest : public ui::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        standin = std::make_unique<standin::ServiceStandin>();
        ASSERT_NE(standin->start(0), 0);
        ImageLoader::shared().clearMemoryCache();
    }
    void TearDown() override
    {
        standin.reset();
        AppTest::TearDown();
    }
    QString image(const QString& name) const { return standin->rootUrl() + "/images/" + name; }
    static Image solid(QColor colour)
    {
        QPixmap pixmap(4, 4);
        pixmap.fill(colour);
        return Image(pixmap, "solid");
    }
    int hitsFor(const QString& path) const
    {
        int n = 0;
        for (const auto& r : standin->requests())
            n += r.path == path;
        return n;
    }
    std::unique_ptr<standin::ServiceStandin> standin;
};

TEST_F(PlatformPiecesTest, RemotePictureReplacesPlaceholderAndIsCachedInMemoryAndOnDisk)
{
    ImageView view(Rect{0, 0, 100, 50});
    const Image placeholder = solid(Qt::red);
    ImageLoader::shared().setImage(&view, image("banner1.png"), placeholder);
    EXPECT_EQ(view.image().name(), "solid") << "placeholder at once";
    ASSERT_TRUE(waitUntil([&] { return view.image().name() != "solid"; }));
    EXPECT_FALSE(view.image().isNull());
    EXPECT_TRUE(QFile::exists(ImageLoader::diskCachePath(image("banner1.png"))));
    EXPECT_TRUE(ImageLoader::diskCachePath("x").startsWith(FileSystem::cachesDirectory()));

    // From memory, then (after the memory is dropped) from disk: the stand-in hears nothing more.
    ImageView second(Rect{0, 0, 100, 50});
    ImageLoader::shared().setImage(&second, image("banner1.png"), placeholder);
    advance(1);
    EXPECT_NE(second.image().name(), "solid");
    ImageLoader::shared().clearMemoryCache();
    ImageView third(Rect{0, 0, 100, 50});
    ImageLoader::shared().setImage(&third, image("banner1.png"), placeholder);
    EXPECT_TRUE(waitUntil([&] { return third.image().name() != "solid"; })) << "read and decoded in the background";
    EXPECT_EQ(hitsFor("/images/banner1.png"), 1);
}

TEST_F(PlatformPiecesTest, OnlyWebAddressesAreFetched)
{
    QTemporaryDir dir;
    const QString local = dir.filePath("secret.png");
    solid(Qt::green).pixmap().save(local);
    const QStringList refused = {"", "file://" + local, QUrl::fromLocalFile(local).toString(), local,
                                 "javascript:alert(1)", "ftp://127.0.0.1/x.png", "data:image/png;base64,AAAA",
                                 "http://"};
    const int before = ImageLoader::shared().fetchCount();
    for (const QString& address : refused) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_FALSE(ImageLoader::isLoadableURL(address));
        ImageView view(Rect{0, 0, 10, 10});
        bool done = false;
        ImageLoader::shared().setImage(&view, address, solid(Qt::red), [&](const Image& result) {
            done = true;
            EXPECT_TRUE(result.isNull());
        });
        advance(1);
        EXPECT_TRUE(done);
        EXPECT_EQ(view.image().name(), "solid");
    }
    EXPECT_EQ(ImageLoader::shared().fetchCount(), before);
    EXPECT_TRUE(ImageLoader::isLoadableURL("HTTPS://example.com/a.png"));
}

TEST_F(PlatformPiecesTest, SimultaneousLoadsShareOneFetchAndMissingPicturesKeepThePlaceholder)
{
    ImageView a(Rect{0, 0, 10, 10}), b(Rect{0, 0, 10, 10}), missing(Rect{0, 0, 10, 10});
    ImageLoader::shared().setImage(&a, image("banner2.png"), solid(Qt::red));
    ImageLoader::shared().setImage(&b, image("banner2.png"), solid(Qt::red));
    bool missingDone = false;
    ImageLoader::shared().setImage(&missing, image("nothing.png"), solid(Qt::red),
                                   [&](const Image&) { missingDone = true; });
    ASSERT_TRUE(waitUntil([&] { return a.image().name() != "solid" && b.image().name() != "solid" && missingDone; }));
    EXPECT_EQ(hitsFor("/images/banner2.png"), 1);
    EXPECT_EQ(missing.image().name(), "solid");
    EXPECT_FALSE(QFile::exists(ImageLoader::diskCachePath(image("nothing.png"))));
}

// A picture longer than the loader's limit is dropped: the placeholder stays, nothing is kept.
TEST_F(PlatformPiecesTest, PictureOverTheLimitKeepsThePlaceholder)
{
    const qint64 limit = ImageLoader::shared().maximumPictureSize();
    ImageLoader::shared().setMaximumPictureSize(QFileInfo(STANDIN_FIXTURES_DIR "/images/banner1.png").size() - 1);
    ImageView view(Rect{0, 0, 10, 10});
    bool done = false;
    ImageLoader::shared().setImage(&view, image("banner1.png"), solid(Qt::red), [&](const Image&) { done = true; });
    const bool finished = waitUntil([&] { return done; });
    ImageLoader::shared().setMaximumPictureSize(limit);
    ASSERT_TRUE(finished);
    EXPECT_EQ(view.image().name(), "solid");
    EXPECT_FALSE(QFile::exists(ImageLoader::diskCachePath(image("banner1.png"))));
}

// However many pictures a banner answer lists, the carousel shows the first few.
TEST_F(PlatformPiecesTest, CarouselShowsAtMostItsPageCount)
{
    BannerCarousel carousel(Rect{0, 0, 320, 140});
    QList<CarouselItem> items;
    for (int i = 0; i < 10000; ++i)
        items.append({{}, "", i});
    carousel.setItems(items);
    const int bound = 20;  // pictures a banner shows at most
    EXPECT_EQ(carousel.numberOfPages(), bound);
    EXPECT_EQ(carousel.imageViewAtPage(bound - 1)->tag(), bound - 1);
    EXPECT_EQ(carousel.imageViewAtPage(bound), nullptr);
}

TEST_F(PlatformPiecesTest, ALaterAddressForTheSameViewWins)
{
    ImageView view(Rect{0, 0, 10, 10});
    ImageLoader::shared().setImage(&view, image("banner1.png"), solid(Qt::red));
    ImageLoader::shared().setImage(&view, "", solid(Qt::blue));
    ASSERT_TRUE(waitUntil([&] { return hitsFor("/images/banner1.png") == 1; }));
    ASSERT_TRUE(test::waitForIdle());
    advance(1);
    EXPECT_EQ(view.image().pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
}

struct Taps : BannerCarouselDelegate {
    QList<QPair<int, int>> taps;
    void carouselDidSelectItem(BannerCarousel*, int index, int tag) override { taps << qMakePair(index, tag); }
};

TEST_F(PlatformPiecesTest, CarouselPagesByTheClockAndBySwipesAndReportsTaps)
{
    auto* carousel = new BannerCarousel(Rect{0, 0, 320, 140});
    window()->addSubview(carousel);
    Taps taps;
    carousel->setDelegate(&taps);
    carousel->setItems({{{}, image("banner1.png"), 19921022}, {{}, image("banner2.png"), 19921023},
                        {{}, "", 19921024}});
    ASSERT_EQ(carousel->numberOfPages(), 3);
    EXPECT_EQ(carousel->imageViewAtPage(2)->tag(), 19921024);

    struct Step { const char* what; std::function<void()> act; int page; };
    const std::vector<Step> steps = {
        {"clock", [&] { advance(4000); }, 1},
        {"clock", [&] { advance(4000); }, 2},
        {"wraps", [&] { advance(4000); }, 0},
        {"swipe left", [&] { ui::test::dragTap(carousel, -80, 0); }, 1},
        {"swipe right", [&] { ui::test::dragTap(carousel, 80, 0); }, 0},
        {"swipe right wraps", [&] { ui::test::dragTap(carousel, 80, 0); }, 2},
        {"small wobble is no swipe", [&] { ui::test::dragTap(carousel, 12, 0); }, 2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(carousel->currentPage(), step.page) << step.what;
    }
    EXPECT_TRUE(taps.taps.isEmpty()) << "swipes are not taps";
    ui::test::tap(carousel);
    carousel->setCurrentPage(1);
    ui::test::tap(carousel);
    EXPECT_EQ(taps.taps, (QList<QPair<int, int>>{{2, 19921024}, {1, 19921023}}));
}

TEST_F(PlatformPiecesTest, CarouselWithOnePageOrNoneStandsStill)
{
    BannerCarousel carousel(Rect{0, 0, 320, 140});
    int tapped = 0;
    carousel.setTapHandler([&](int, int) { ++tapped; });
    carousel.setItems({{{}, "", 7}});
    advance(20000);
    EXPECT_EQ(carousel.currentPage(), 0);
    carousel.setItems({});
    EXPECT_EQ(carousel.numberOfPages(), 0);
    carousel.setCurrentPage(3);
    EXPECT_EQ(carousel.currentPage(), 0);
}

struct WebCalls : WebViewDelegate {
    QStringList calls;
    bool allow = true;
    bool shouldStartLoadWithRequest(WebView*, const QUrl& url) override
    {
        calls << "should " + url.toString();
        return allow;
    }
    void webViewDidStartLoad(WebView*) override { calls << "start"; }
    void webViewDidFinishLoad(WebView* web) override { calls << "finish " + web->evaluate("document.title"); }
    void didFailLoadWithError(WebView*, const QString&) override { calls << "fail"; }
};

TEST_F(PlatformPiecesTest, WebViewLoadsWebPagesAndAnswersTheTitle)
{
    WebView web(Rect{0, 0, 320, 400});
    WebCalls calls;
    web.setDelegate(&calls);
    const QUrl page(standin->rootUrl() + "/store/news/1");
    web.loadRequest(page);
    EXPECT_TRUE(web.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !web.isLoading(); }));
    EXPECT_EQ(calls.calls, (QStringList{"should " + page.toString(), "start", "finish Qomar学车"}));
    EXPECT_EQ(web.evaluate("document.title"), "Qomar学车");
    EXPECT_EQ(web.evaluate("alert(1)"), "");
    EXPECT_TRUE(web.plainText().contains("最新版本 1.2.0"));

    calls.calls.clear();
    web.loadRequest(QUrl(standin->rootUrl() + "/no/such/page"));
    ASSERT_TRUE(waitUntil([&] { return !web.isLoading(); }));
    EXPECT_EQ(calls.calls.last(), "fail");

    calls.calls.clear();
    calls.allow = false;
    web.loadRequest(page);
    EXPECT_FALSE(web.isLoading());
    EXPECT_EQ(calls.calls.size(), 1);
}

TEST_F(PlatformPiecesTest, WebViewRefusesEveryOtherAddressWithAnEmptyPage)
{
    QTemporaryDir dir;
    QFile secret(dir.filePath("secret.html"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("<html><head><title>secret</title></head><body>private</body></html>");
    secret.close();

    const QList<QUrl> refused = {QUrl(), QUrl::fromLocalFile(secret.fileName()), QUrl("javascript:alert(1)"),
                                 QUrl("data:text/html,<b>x</b>"), QUrl("ftp://127.0.0.1/x"), QUrl("about:blank")};
    for (const QUrl& address : refused) {
        SCOPED_TRACE(address.toString().toStdString());
        WebView web(Rect{0, 0, 320, 400});
        WebCalls calls;
        web.setDelegate(&calls);
        web.loadHTMLString("<html><head><title>before</title></head><body>old</body></html>", QUrl());
        calls.calls.clear();
        web.loadRequest(address);
        EXPECT_FALSE(web.isLoading());
        EXPECT_EQ(web.plainText(), "");
        EXPECT_EQ(web.evaluate("document.title"), "");
        EXPECT_TRUE(calls.calls.isEmpty()) << calls.calls.join("|").toStdString();
    }

    // A link of a web page to any other address is dead: the page keeps its address and its
    // text, and nothing is opened.
    WebView web(Rect{0, 0, 320, 400});
    web.loadRequest(QUrl(standin->rootUrl() + "/store/a"));
    ASSERT_TRUE(waitUntil([&] { return !web.isLoading(); }));
    const QUrl address = web.url();
    const QString text = web.plainText();
    ASSERT_FALSE(text.trimmed().isEmpty());
    Application* app = Application::sharedApplication();
    for (const QUrl& dead : {QUrl::fromLocalFile(secret.fileName()), QUrl("javascript:alert(1)"),
                             QUrl("data:text/html,<b>x</b>"), QUrl("mailto:a@x.example")}) {
        SCOPED_TRACE(dead.toString().toStdString());
        const qsizetype opened = app->openedURLs().size();
        web.followLink(dead);
        EXPECT_FALSE(web.isLoading());
        EXPECT_EQ(web.url().toString(), address.toString());
        EXPECT_EQ(web.plainText(), text);
        EXPECT_EQ(app->openedURLs().size(), opened);
    }
    // A web link loads in its place.
    web.followLink(QUrl("/store/b"));
    EXPECT_EQ(web.url(), QUrl(standin->rootUrl() + "/store/b"));
    ASSERT_TRUE(waitUntil([&] { return !web.isLoading(); }));
    EXPECT_EQ(web.evaluate("document.title"), "Qomar学车");
}

TEST_F(PlatformPiecesTest, HtmlTextWithABaseFolderShowsItsOwnFilesOnly)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("guide");
    QFile next(dir.filePath("guide/next.html"));
    ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    next.write("<html><head><title>第二页</title></head><body>two</body></html>");
    next.close();
    QFile outside(dir.filePath("outside.html"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("<html><body>outside</body></html>");
    outside.close();

    WebView web(Rect{0, 0, 320, 400});
    const QUrl base = QUrl::fromLocalFile(dir.filePath("guide") + "/");
    web.loadHTMLString("<html><head><title>第一页</title></head><body><a href='next.html'>next</a></body></html>", base);
    EXPECT_EQ(web.evaluate("document.title"), "第一页");
    web.followLink(QUrl("../outside.html"));
    EXPECT_FALSE(web.plainText().contains("outside"));
    web.loadHTMLString("<html><head><title>第一页</title></head><body><a href='next.html'>next</a></body></html>", base);
    web.followLink(QUrl("next.html"));
    EXPECT_EQ(web.evaluate("document.title"), "第二页");
}

// A page from a service, given as text: no link takes it away.
TEST_F(PlatformPiecesTest, LinksOfAPageGivenAsTextNeverBlankIt)
{
    WebView web(Rect{0, 0, 320, 400});
    WebCalls calls;
    web.setDelegate(&calls);
    web.loadHTMLString("<html><head><title>介绍</title></head><body><p>班型价格</p></body></html>", QUrl());
    calls.calls.clear();
    Application* app = Application::sharedApplication();
    struct Case {
        const char* link;
        QString opened;  // what the application was asked to open ("" nothing)
        bool callSheet;
    };
    const std::vector<Case> cases = {
        {"tel:028-85561234", "tel:028-85561234", true},
        {"https://x.example/page", "https://x.example/page", false},
        {"http://x.example/", "http://x.example/", false},
        {"file:///etc/passwd", "", false},
        {"javascript:alert(1)", "", false},
        {"data:text/html,<b>x</b>", "", false},
        {"mailto:a@x.example", "", false},
        {"ftp://x.example/", "", false},
        {"about:blank", "", false},
        {"other.html", "", false},
        {"tel:", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const qsizetype before = app->openedURLs().size();
        web.followLink(QUrl(QString::fromUtf8(c.link)));
        const QList<QUrl> opened = app->openedURLs().mid(before);
        EXPECT_EQ(opened.size(), c.opened.isEmpty() ? 0 : 1);
        if (!c.opened.isEmpty() && !opened.isEmpty()) {
            EXPECT_EQ(opened[0].toString(), c.opened);
        }
        EXPECT_EQ(web.plainText(), "班型价格");
        EXPECT_EQ(web.evaluate("document.title"), "介绍");
        EXPECT_FALSE(web.isLoading());
        EXPECT_TRUE(calls.calls.isEmpty()) << calls.calls.join("|").toStdString();
        const QList<AlertView*> alerts = AlertViewPrivate::visibleAlerts();
        EXPECT_EQ(alerts.size(), c.callSheet ? 1 : 0);
        if (c.callSheet && !alerts.isEmpty()) {
            EXPECT_EQ(alerts[0]->title(), "028-85561234");
            EXPECT_EQ(alerts[0]->buttonTitles(), (QStringList{"取消", "呼叫"}));
            ui::test::pressAlertButton("取消");
        }
    }
}

// An outside page longer than a few pages is made ready off the main thread and comes out
// bounded and without its scripts.
TEST_F(PlatformPiecesTest, LongOutsidePagesShowWhenReadyAndBounded)
{
    QString html = "<html><head><title>长页</title><script>x()</script></head><body>";
    for (int i = 0; i < 20000; ++i)
        html += "<table><tr><td>第" + QString::number(i) + "行</td></tr></table>";
    html += "</body></html>";
    WebView web(Rect{0, 0, 320, 400});
    WebCalls calls;
    web.setDelegate(&calls);
    web.loadHTMLString(html, QUrl());
    EXPECT_TRUE(web.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !web.isLoading(); }));
    EXPECT_EQ(calls.calls, (QStringList{"start", "finish 长页"}));
    EXPECT_TRUE(web.plainText().contains("第0行")) << web.plainText().left(40).toStdString();
    EXPECT_FALSE(web.plainText().contains("第19999行"));
    EXPECT_FALSE(web.plainText().contains("x()"));

    // A newer load wins over one still being made ready.
    web.loadHTMLString(html, QUrl());
    web.loadHTMLString("<p>短页</p>", QUrl());
    EXPECT_EQ(web.plainText(), "短页");
    ui::test::processEvents();
    QThreadPool::globalInstance()->waitForDone();
    ui::test::processEvents();
    EXPECT_EQ(web.plainText(), "短页");
}

}  // namespace
