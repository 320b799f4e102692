#include "platform/data/ImageLoader.h"

#include "platform/data/FileSystem.h"
#include "platform/data/HttpClient.h"
#include "platform/views/ImageView.h"
#include "platform/system/Scheduler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace ui {

namespace {
const char* kURLProperty = "ui_imageLoaderURL";
}

ImageLoader& ImageLoader::shared()
{
    static ImageLoader loader;
    return loader;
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
    const QByteArray key = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(FileSystem::cachesDirectory()).filePath(QStringLiteral("images/") + QString::fromLatin1(key));
}

Image ImageLoader::cachedImage(const QString& url)
{
    if (!isLoadableURL(url))
        return {};
    auto it = memory_.find(url);
    if (it != memory_.end())
        return it.value();
    QFile file(diskCachePath(url));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumPictureSize_)
        return {};
    Image image = Image::fromData(file.readAll());
    if (!image.isNull())
        memory_.insert(url, image);
    return image;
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
        view);
}

void ImageLoader::loadImage(const QString& url, Completion completion, QObject* guard)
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
    const Image cached = cachedImage(url);
    if (!cached.isNull()) {
        after(0, [waiter, cached] {
            if (waiter.completion && !waiter.guard.expired())
                waiter.completion(cached);
        }, guard);
        return;
    }
    const bool started = waiting_.contains(url);
    waiting_[url].append(waiter);
    if (started)
        return;
    ++fetches_;
    auto client = HttpClient::create();
    client->setMaximumBodySize(maximumPictureSize_);
    client->GET(
        url,
        [this, url](const QByteArray& body, const QString&) {
            Image image = Image::fromData(body);
            if (!image.isNull()) {
                const QString path = diskCachePath(url);
                QDir().mkpath(QFileInfo(path).absolutePath());
                QSaveFile file(path);
                if (file.open(QIODevice::WriteOnly)) {
                    file.write(body);
                    file.commit();
                }
                memory_.insert(url, image);
            }
            finish(url, image);
        },
        [this, url](const HttpFailure&) { finish(url, Image()); });
}

void ImageLoader::finish(const QString& url, const Image& image)
{
    const QList<Waiter> waiters = waiting_.take(url);
    for (const Waiter& waiter : waiters) {
        if (waiter.completion && !waiter.guard.expired())
            waiter.completion(image);
    }
}

}  // namespace ui
