#include "platform/data/ImageLoader.h"

#include "platform/data/FileSystem.h"
#include "platform/data/HttpClient.h"
#include "platform/data/StoredFile.h"
#include "platform/system/Scheduler.h"
#include "platform/views/ImageView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

namespace ui {

namespace {
const char* kURLProperty = "ui_imageLoaderURL";

// Pictures decoded at once: each may briefly take its whole size in memory (a PNG is decoded
// whole before it is scaled), so few at a time keeps the peak low.
constexpr int kDecodeThreads = 2;

// The name of an address's file in the disk cache: the SHA-1 of the address, in hex.
QString cacheFileName(const QString& url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool isCacheFileName(const QString& name)
{
    return name.size() == 40 &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f'); });
}

QString diskFolder()
{
    return QDir(FileSystem::cachesDirectory()).filePath(QStringLiteral("images"));
}

// The key of a picture at a size in the memory cache.
QString memoryKey(const QString& url, QSize box, Qt::AspectRatioMode aspect)
{
    if (box.isEmpty())
        return url;
    return url + QStringLiteral("#%1x%2/%3").arg(box.width()).arg(box.height()).arg(int(aspect));
}

// The size a picture of `source` pixels is decoded at to fill `box` as `aspect` says: smaller
// or the same, never larger.
QSize decodeSize(QSize source, QSize box, Qt::AspectRatioMode aspect)
{
    if (box.isEmpty() || source.isEmpty())
        return source;
    const QSize target = aspect == Qt::IgnoreAspectRatio ? source.boundedTo(box) : source.scaled(box, aspect);
    if (target.width() > source.width() || target.height() > source.height())
        return source;
    return target.expandedTo(QSize(1, 1));
}

// Decodes a picture (on a worker thread) at the size it is shown, or not at all when it has
// more than maxPixels pixels.
QImage decodePicture(const QByteArray& bytes, QSize box, Qt::AspectRatioMode aspect, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    const auto overLimit = [maxPixels](QSize size) { return qint64(size.width()) * size.height() > maxPixels; };
    // A header that understates the size still cannot make the decoder take more than the
    // limit's worth of memory (at 8 bytes a pixel, the widest format).
    reader.setAllocationLimit(int(std::min<qint64>(maxPixels * 8 / (1024 * 1024) + 1, INT_MAX)));
    const QSize source = reader.size();
    if (source.isValid()) {
        if (overLimit(source))
            return {};
        const QSize target = decodeSize(source, box, aspect);
        if (target != source)
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull() || overLimit(image.size()))
        return {};
    if (!source.isValid()) {
        // A format that does not tell its size before decoding is scaled afterwards.
        const QSize target = decodeSize(image.size(), box, aspect);
        if (target != image.size())
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Drawn as it is, with no conversion on the main thread.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}
}  // namespace

// What a worker hands back: whether the picture's bytes were there, the pictures decoded (one
// per size asked for, null where it could not be), and how much it wrote to the disk cache.
struct ImageLoader::Decoded {
    bool read = false;
    QList<QImage> images;
    qint64 written = -1;
};

ImageLoader& ImageLoader::shared()
{
    static ImageLoader loader;
    return loader;
}

ImageLoader::ImageLoader()
{
    memory_.setMaxCost(kDefaultMemoryCacheSize);
}

bool ImageLoader::isLoadableURL(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString ImageLoader::diskCachePath(const QString& url)
{
    return QDir(diskFolder()).filePath(cacheFileName(url));
}

void ImageLoader::setMemoryCacheSize(qint64 bytes)
{
    memory_.setMaxCost(qsizetype(std::max<qint64>(0, bytes)));
}

void ImageLoader::setDiskCacheSize(qint64 bytes)
{
    diskCacheSize_ = std::max<qint64>(0, bytes);
    if (!diskFolder_.isEmpty())
        trimDisk();
}

qint64 ImageLoader::diskCacheBytes()
{
    prepareDisk();
    return diskBytes_;
}

void ImageLoader::clearMemoryCache()
{
    memory_.clear();
}

void ImageLoader::setImage(ImageView* view, const QString& url, const Image& placeholder, Completion completion)
{
    if (!view)
        return;
    view->setProperty(kURLProperty, url);
    view->setImage(placeholder);
    // Decoded at the size the view draws it; the modes that draw a picture at its own size get it whole.
    QSize box = (QSizeF(view->size()) * view->devicePixelRatioF()).toSize();
    Qt::AspectRatioMode aspect = Qt::IgnoreAspectRatio;
    switch (view->contentMode()) {
    case ContentMode::ScaleToFill:
        aspect = Qt::IgnoreAspectRatio;
        break;
    case ContentMode::ScaleAspectFit:
        aspect = Qt::KeepAspectRatio;
        break;
    case ContentMode::ScaleAspectFill:
        aspect = Qt::KeepAspectRatioByExpanding;
        break;
    case ContentMode::Center:
    case ContentMode::Top:
    case ContentMode::Left:
        box = QSize();
        break;
    }
    QPointer<ImageView> target(view);
    loadImage(
        url,
        [target, url, completion](const Image& image) {
            if (!target || target->property(kURLProperty).toString() != url)
                return;
            if (!image.isNull())
                target->setImage(image);
            if (completion)
                completion(image);
        },
        view, box, aspect);
}

void ImageLoader::loadImage(const QString& url, Completion completion, QObject* guard, QSize box,
                            Qt::AspectRatioMode aspect)
{
    Waiter waiter{std::move(completion), guard};
    if (!isLoadableURL(url)) {
        // Never inside the call: callers see the same order whether or not the picture exists.
        after(0, [waiter] {
            if (waiter.completion && !waiter.guard.expired())
                waiter.completion(Image());
        }, guard);
        return;
    }
    const QString key = memoryKey(url, box, aspect);
    if (const Image* cached = memory_.object(key)) {
        const Image image = *cached;
        after(0, [waiter, image] {
            if (waiter.completion && !waiter.guard.expired())
                waiter.completion(image);
        }, guard);
        return;
    }
    const bool started = waiting_.contains(key);
    waiting_[key].append(waiter);
    if (started)
        return;
    const Want want{key, box, aspect};
    if (prepareDisk() && disk_.contains(cacheFileName(url)))
        readFromDisk(url, want);
    else
        fetch(url, want);
}

void ImageLoader::fetch(const QString& url, const Want& want)
{
    auto it = downloading_.find(url);
    if (it != downloading_.end()) {
        it->append(want);
        return;
    }
    downloading_.insert(url, {want});
    if (bodiesInHand_ < kBodiesInHand)
        download(url);
    else
        queued_.append(url);
}

void ImageLoader::download(const QString& url)
{
    ++fetches_;
    ++bodiesInHand_;
    auto client = HttpClient::create();
    client->setMaximumBodySize(maximumPictureSize_);
    client->GET(
        url,
        [this, url](const QByteArray& body, const QString&) {
            const QList<Want> wants = downloading_.take(url);
            // A picture larger than the whole disk cache is only kept in memory.
            const bool keep = prepareDisk() && body.size() <= diskCacheSize_;
            decode(url, body, QString(), keep ? QDir(diskFolder_).filePath(cacheFileName(url)) : QString(), wants);
        },
        [this, url](const HttpFailure&) {
            bodyDone();
            for (const Want& waiting : downloading_.take(url))
                finish(waiting.key, Image());
        });
}

void ImageLoader::bodyDone()
{
    --bodiesInHand_;
    while (bodiesInHand_ < kBodiesInHand && !queued_.isEmpty())
        download(queued_.takeFirst());
}

void ImageLoader::readFromDisk(const QString& url, const Want& want)
{
    decode(url, QByteArray(), QDir(diskFolder_).filePath(cacheFileName(url)), QString(), {want});
}

void ImageLoader::decode(const QString& url, const QByteArray& body, const QString& readPath,
                         const QString& writePath, const QList<Want>& wants)
{
    if (!QCoreApplication::instance()) {
        if (readPath.isEmpty())
            bodyDone();
        for (const Want& want : wants)
            finish(want.key, Image());
        return;
    }
    // The workers belong to the application object and end with it (waiting for the picture
    // in hand); results come back through it, and once it is gone they are dropped.
    if (!workers_) {
        workers_ = new QThreadPool(QCoreApplication::instance());
        workers_->setMaxThreadCount(kDecodeThreads);
        // When the application ends: nothing more starts, and what runs is waited for.
        qAddPostRoutine([] {
            if (QThreadPool* workers = shared().workers_) {
                workers->clear();
                workers->waitForDone();
            }
        });
    }
    QList<QPair<QSize, Qt::AspectRatioMode>> sizes;
    for (const Want& want : wants)
        sizes.append({want.box, want.aspect});
    const qint64 maxBytes = maximumPictureSize_;
    const qint64 maxPixels = maximumPixelCount_;
    auto work = [body, readPath, writePath, sizes, maxBytes, maxPixels]() {
        Decoded result;
        QByteArray bytes = body;
        if (!readPath.isEmpty()) {
            const StoredFile::Contents contents = StoredFile::read(readPath, maxBytes);
            if (contents.state != StoredFile::State::Read)
                return result;
            bytes = contents.bytes;
            // The file's time is its last use, so the order of the cache
            // outlives the process.
            ::utimensat(AT_FDCWD, QFile::encodeName(readPath).constData(), nullptr, 0);
        }
        result.read = true;
        bool any = false;
        for (const auto& [box, aspect] : sizes) {
            result.images.append(decodePicture(bytes, box, aspect, maxPixels));
            any = any || !result.images.constLast().isNull();
        }
        // Only a picture that shows is kept on disk.
        if (any && !writePath.isEmpty() && StoredFile::write(writePath, bytes))
            result.written = bytes.size();
        return result;
    };
    auto done = [this, url, wants, folder = diskFolder_, fromDisk = !readPath.isEmpty()](Decoded result) {
        if (QCoreApplication::closingDown())
            return;
        if (!fromDisk)
            bodyDone();
        const QString name = cacheFileName(url);
        const bool sameFolder = folder == diskFolder_;
        if (fromDisk && !result.read) {
            // The file went away (made room for others) or was spoilt: fetch it again.
            if (sameFolder)
                removeFromDisk(name);
            for (const Want& want : wants)
                fetch(url, want);
            return;
        }
        if (sameFolder && fromDisk && disk_.contains(name))
            touchDisk(name);
        if (sameFolder && result.written >= 0)
            addToDisk(name, result.written);
        for (qsizetype i = 0; i < wants.size(); ++i) {
            Image image;
            QImage decoded = result.images.value(i);
            if (!decoded.isNull()) {
                image = Image(QPixmap::fromImage(std::move(decoded)));
                const QPixmap& pixmap = image.pixmap();
                const qsizetype cost = std::max<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() *
                                                                  std::max(1, pixmap.depth()) / 8);
                memory_.insert(wants[i].key, new Image(image), cost);
            }
            finish(wants[i].key, image);
        }
    };
    // The pool outlives every job it runs, and what a job posts to it goes with it.
    QThreadPool* workers = workers_.data();
    workers->start([work, done, workers]() {
        Decoded result = work();
        QMetaObject::invokeMethod(workers, [done, result = std::move(result)]() mutable { done(std::move(result)); },
                                  Qt::QueuedConnection);
    });
}

void ImageLoader::finish(const QString& key, const Image& image)
{
    const QList<Waiter> waiters = waiting_.take(key);
    for (const Waiter& waiter : waiters) {
        if (waiter.completion && !waiter.guard.expired())
            waiter.completion(image);
    }
}

bool ImageLoader::prepareDisk()
{
    const QString folder = diskFolder();
    if (folder == diskFolder_)
        return true;
    // Another home folder (tests move it) or the first use: read what the folder holds,
    // most recently used first.
    disk_.clear();
    diskUse_.clear();
    diskBytes_ = 0;
    diskFolder_.clear();
    if (!FileSystem::makePrivatePath(folder))
        return false;
    diskFolder_ = folder;
    const QFileInfoList files = QDir(folder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo& info : files) {
        const QString name = info.fileName();
        if (info.isSymLink() || !info.isFile() || !isCacheFileName(name)) {
            // What a write cut short by a kill left behind, or something that is no picture of ours.
            QFile::remove(info.filePath());
            continue;
        }
        diskUse_.push_back(name);
        disk_.insert(name, DiskEntry{info.size(), std::prev(diskUse_.end())});
        diskBytes_ += info.size();
    }
    trimDisk();
    return true;
}

void ImageLoader::touchDisk(const QString& name)
{
    auto it = disk_.find(name);
    if (it != disk_.end())
        diskUse_.splice(diskUse_.begin(), diskUse_, it->use);
}

void ImageLoader::addToDisk(const QString& name, qint64 size)
{
    auto it = disk_.find(name);
    if (it != disk_.end()) {
        diskBytes_ -= it->size;
        diskUse_.erase(it->use);
        disk_.erase(it);
    }
    diskUse_.push_front(name);
    disk_.insert(name, DiskEntry{size, diskUse_.begin()});
    diskBytes_ += size;
    trimDisk();
}

void ImageLoader::removeFromDisk(const QString& name)
{
    auto it = disk_.find(name);
    if (it == disk_.end())
        return;
    diskBytes_ -= it->size;
    diskUse_.erase(it->use);
    disk_.erase(it);
    QFile::remove(QDir(diskFolder_).filePath(name));
}

void ImageLoader::trimDisk()
{
    while (diskBytes_ > diskCacheSize_ && !diskUse_.empty()) {
        // A copy: removing the entry frees the list's own text.
        const QString oldest = diskUse_.back();
        removeFromDisk(oldest);
    }
}

}  // namespace ui
