// The picture loader's bounds: pictures decoded at the size they are shown, a pixel limit,
// the memory cache by bytes and the disk cache by bytes with the least recently used going
// first. Pictures come from an in-process stand-in that draws them on request.
#include "platform/data/FileSystem.h"
#include "platform/data/ImageLoader.h"
#include "platform/views/ImageView.h"
#include "standin/ServiceStandin.h"
#include "support/Harness.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

namespace {

using namespace ui;
using ui::test::advance;
using ui::test::waitUntil;

class PictureCacheTest : public ui::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        standin = std::make_unique<standin::ServiceStandin>();
        // "/W/H/NAME.png": a picture of W x H pixels.
        standin->setOverride([](const standin::Request& request) {
            const QRegularExpressionMatch m = QRegularExpression("^/(\\d+)/(\\d+)/").match(request.path);
            standin::Reply reply;
            if (!m.hasMatch()) {
                reply.status = 404;
                return reply;
            }
            QImage image(m.captured(1).toInt(), m.captured(2).toInt(), QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QBuffer buffer(&reply.body);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            reply.contentType = "image/png";
            return reply;
        });
        ASSERT_NE(standin->start(0), 0);
        ImageLoader::shared().clearMemoryCache();
    }
    void TearDown() override
    {
        ImageLoader& loader = ImageLoader::shared();
        loader.setMaximumPixelCount(ImageLoader::kDefaultMaximumPixelCount);
        loader.setMemoryCacheSize(ImageLoader::kDefaultMemoryCacheSize);
        loader.setDiskCacheSize(ImageLoader::kDefaultDiskCacheSize);
        loader.clearMemoryCache();
        standin.reset();
        AppTest::TearDown();
    }
    QString picture(int width, int height, const QString& name = QStringLiteral("p")) const
    {
        return standin->rootUrl() + QStringLiteral("/%1/%2/%3.png").arg(width).arg(height).arg(name);
    }
    static Image placeholder()
    {
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        return Image(pixmap, "placeholder");
    }
    // Loads the picture into a view of the size and mode; its picture once loading ended.
    static Image show(const QString& url, Size size, ContentMode mode = ContentMode::ScaleToFill)
    {
        ImageView view(Rect{0, 0, size.width, size.height});
        view.setContentMode(mode);
        bool done = false;
        ImageLoader::shared().setImage(&view, url, placeholder(), [&](const Image&) { done = true; });
        advance(1);
        EXPECT_TRUE(waitUntil([&] { return done; })) << url.toStdString();
        return view.image();
    }
    std::unique_ptr<standin::ServiceStandin> standin;
};

TEST_F(PictureCacheTest, PicturesAreDecodedAtTheSizeTheyAreShownNeverLarger)
{
    ImageView probe;
    ASSERT_EQ(probe.devicePixelRatioF(), 1.0) << "sizes below are in device pixels";
    const struct {
        const char* what;
        ContentMode mode;
        Size view;
        QSize source, decoded;
    } cases[] = {
        {"fill", ContentMode::ScaleToFill, {50, 40}, {400, 200}, {50, 40}},
        {"aspect fit", ContentMode::ScaleAspectFit, {50, 40}, {400, 200}, {50, 25}},
        {"aspect fill", ContentMode::ScaleAspectFill, {50, 40}, {400, 200}, {80, 40}},
        {"centred: its own size", ContentMode::Center, {50, 40}, {400, 200}, {400, 200}},
        {"smaller than the view", ContentMode::ScaleToFill, {100, 100}, {30, 20}, {30, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Image image = show(picture(c.source.width(), c.source.height()), c.view, c.mode);
        ASSERT_NE(image.name(), "placeholder");
        EXPECT_EQ(image.pixmap().size(), c.decoded);
    }
    // One download served every size; each size is a picture of its own in memory.
    EXPECT_EQ(standin->requests().size(), 2);
}

TEST_F(PictureCacheTest, APictureOverThePixelLimitKeepsItsPlaceholderAndIsNotKept)
{
    ImageLoader::shared().setMaximumPixelCount(100 * 100);
    EXPECT_EQ(show(picture(101, 100), {20, 20}).name(), "placeholder");
    EXPECT_FALSE(QFile::exists(ImageLoader::diskCachePath(picture(101, 100))));
    // At the limit it shows, scaled to the view.
    const Image image = show(picture(100, 100), {20, 20});
    EXPECT_NE(image.name(), "placeholder");
    EXPECT_EQ(image.pixmap().size(), QSize(20, 20));
}

// The memory cache keeps what fits in its bytes, the most recently used.
TEST_F(PictureCacheTest, TheMemoryCacheStaysWithinItsBytes)
{
    const qint64 onePicture = 20 * 20 * 4;
    ImageLoader& loader = ImageLoader::shared();
    loader.setMemoryCacheSize(3 * onePicture);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(show(picture(200, 200, QString::number(i)), {20, 20}).name(), "placeholder");
    EXPECT_EQ(loader.memoryCacheBytes(), 3 * onePicture);

    // Without their files on disk, only a picture still in memory comes without a download.
    for (const char* name : {"9", "0"})
        ASSERT_TRUE(QFile::remove(ImageLoader::diskCachePath(picture(200, 200, name))));
    const int fetched = loader.fetchCount();
    EXPECT_NE(show(picture(200, 200, "9"), {20, 20}).name(), "placeholder");
    EXPECT_EQ(loader.fetchCount(), fetched) << "the newest is in memory";
    EXPECT_NE(show(picture(200, 200, "0"), {20, 20}).name(), "placeholder");
    EXPECT_EQ(loader.fetchCount(), fetched + 1) << "the oldest left the memory";
    EXPECT_LE(loader.memoryCacheBytes(), 3 * onePicture);
}

// The disk cache keeps at most its bytes, letting the least recently used picture go; a new
// process finds what is there (and drops what a write cut short by a kill left behind).
TEST_F(PictureCacheTest, TheDiskCacheKeepsTheRecentlyUsedWithinItsBytes)
{
    ImageLoader& loader = ImageLoader::shared();
    const QString a = picture(300, 300, "a"), b = picture(300, 300, "b"), c = picture(300, 300, "c");
    const int fetched = ImageLoader::shared().fetchCount();
    show(a, {20, 20});
    const qint64 onePicture = QFileInfo(ImageLoader::diskCachePath(a)).size();
    ASSERT_GT(onePicture, 0);
    loader.setDiskCacheSize(onePicture * 5 / 2);
    show(b, {20, 20});
    loader.clearMemoryCache();
    show(a, {20, 20});  // from disk: now the most recently used
    EXPECT_EQ(loader.fetchCount(), fetched + 2);
    show(c, {20, 20});
    EXPECT_TRUE(QFile::exists(ImageLoader::diskCachePath(a)));
    EXPECT_FALSE(QFile::exists(ImageLoader::diskCachePath(b))) << "the least recently used went";
    EXPECT_TRUE(QFile::exists(ImageLoader::diskCachePath(c)));
    EXPECT_EQ(loader.diskCacheBytes(), 2 * onePicture);

    // A picture larger than the whole disk cache shows but is not kept there.
    const QString large = picture(3000, 3000, "large");
    EXPECT_NE(show(large, {20, 20}).name(), "placeholder");
    EXPECT_FALSE(QFile::exists(ImageLoader::diskCachePath(large)));

    // Another process: the files are counted again, leftovers removed, the bound applied.
    const QString folder = QFileInfo(ImageLoader::diskCachePath(a)).absolutePath();
    QFile leftover(folder + "/" + QFileInfo(ImageLoader::diskCachePath(a)).fileName() + ".xYz123");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write(QByteArray(1000, 'x'));
    leftover.close();
    const QString home = FileSystem::homeDirectory();
    QTemporaryDir elsewhere;
    FileSystem::setHomeDirectory(elsewhere.path());
    EXPECT_EQ(loader.diskCacheBytes(), 0);
    FileSystem::setHomeDirectory(home);
    loader.setDiskCacheSize(onePicture);
    EXPECT_EQ(loader.diskCacheBytes(), onePicture);
    EXPECT_FALSE(leftover.exists());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
