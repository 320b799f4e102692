#pragma once
#include "platform/system/WeakRef.h"
#include "platform/views/Image.h"

#include <QCache>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <list>

namespace ui {

class ImageView;

// Remote pictures: fetched over the HTTP client, kept in memory and on disk (under the
// caches folder), and shown in image views with a placeholder until they arrive.
//
// Only "http" and "https" addresses are fetched; any other address (a file, a script, an
// empty text) leaves the placeholder in place and never touches the disk or the network.
// Several requests for one address share a single download, read up to maximumPictureSize
// bytes: a longer picture is dropped and the placeholder stays. A few pictures are downloaded
// or waiting to be decoded at a time; the others wait their turn.
//
// Pictures are read from disk and decoded on worker threads, never on the main thread, and
// scaled down to the size they are shown at. A picture of more than maximumPixelCount pixels
// is not decoded at all: it keeps the placeholder. Both caches are bounded: the decoded
// pictures in memory by their bytes (memoryCacheSize), the downloaded files on disk by their
// total size (diskCacheSize), the least recently used going first. Use from the main thread.
class ImageLoader {
public:
    using Completion = std::function<void(const Image& image)>;

    static ImageLoader& shared();

    // Shows the placeholder at once, then the picture of `url`, scaled to the view's size in
    // its content mode, when it is in a cache or has arrived. A later call for the same view
    // replaces an earlier one that is still loading. `completion` (optional) runs with the
    // picture, or with a null image when there is none.
    void setImage(ImageView* view, const QString& url, const Image& placeholder, Completion completion = {});

    // The picture of `url`, from a cache or the network; completion runs on the main thread,
    // later (never inside this call), while `guard` (when given) lives. With a box (in device
    // pixels) the picture is scaled down to it as `aspect` says (never up); without one it
    // keeps its own size.
    void loadImage(const QString& url, Completion completion, QObject* guard = nullptr, QSize box = {},
                   Qt::AspectRatioMode aspect = Qt::KeepAspectRatio);

    // Whether the address is one the loader fetches at all.
    static bool isLoadableURL(const QString& url);
    // Where the picture of `url` is kept on disk.
    static QString diskCachePath(const QString& url);

    // Bytes a downloaded picture may have; the application sets it from its build settings.
    void setMaximumPictureSize(qint64 bytes) { maximumPictureSize_ = bytes; }
    qint64 maximumPictureSize() const { return maximumPictureSize_; }
    static constexpr qint64 kDefaultMaximumPictureSize = 16 * 1024 * 1024;
    // Pixels (width times height) a picture may have to be decoded.
    void setMaximumPixelCount(qint64 pixels) { maximumPixelCount_ = pixels; }
    qint64 maximumPixelCount() const { return maximumPixelCount_; }
    static constexpr qint64 kDefaultMaximumPixelCount = 4096 * 4096;
    // Bytes of decoded pictures kept in memory.
    void setMemoryCacheSize(qint64 bytes);
    static constexpr qint64 kDefaultMemoryCacheSize = 32 * 1024 * 1024;
    // Bytes of downloaded pictures kept on disk.
    void setDiskCacheSize(qint64 bytes);
    static constexpr qint64 kDefaultDiskCacheSize = 50 * 1024 * 1024;

    // What the caches hold now, in bytes.
    qint64 memoryCacheBytes() const { return memory_.totalCost(); }
    qint64 diskCacheBytes();
    // Network fetches started so far (for tests).
    int fetchCount() const { return fetches_; }
    void clearMemoryCache();

private:
    ImageLoader();
    struct Waiter {
        Completion completion;
        WeakRef<QObject> guard;
    };
    // One picture wanted at one size.
    struct Want {
        QString key;
        QSize box;
        Qt::AspectRatioMode aspect;
    };
    struct Decoded;
    void fetch(const QString& url, const Want& want);
    void download(const QString& url);
    // A downloaded picture's bytes were let go (decoded, or the download failed).
    void bodyDone();
    void readFromDisk(const QString& url, const Want& want);
    void decode(const QString& url, const QByteArray& body, const QString& readPath, const QString& writePath,
                const QList<Want>& wants);
    void decoded(const QString& url, const Decoded& result, const QList<Want>& wants);
    void finish(const QString& key, const Image& image);

    // The disk cache's record of its files, most recently used first.
    bool prepareDisk();
    void touchDisk(const QString& name);
    void addToDisk(const QString& name, qint64 size);
    void removeFromDisk(const QString& name);
    void trimDisk();
    struct DiskEntry {
        qint64 size = 0;
        std::list<QString>::iterator use;
    };
    QString diskFolder_;
    QHash<QString, DiskEntry> disk_;
    std::list<QString> diskUse_;
    qint64 diskBytes_ = 0;

    QCache<QString, Image> memory_;
    QHash<QString, QList<Waiter>> waiting_;      // by picture and size
    QHash<QString, QList<Want>> downloading_;    // by address
    QPointer<QThreadPool> workers_;              // where pictures are read and decoded
    // Downloads on their way or waiting to be decoded hold a whole picture each: a few at a
    // time, the others wait their turn in the order they were asked for.
    static constexpr int kBodiesInHand = 4;
    int bodiesInHand_ = 0;
    QList<QString> queued_;
    int fetches_ = 0;
    qint64 maximumPictureSize_ = kDefaultMaximumPictureSize;
    qint64 maximumPixelCount_ = kDefaultMaximumPixelCount;
    qint64 diskCacheSize_ = kDefaultDiskCacheSize;
};

}  // namespace ui
