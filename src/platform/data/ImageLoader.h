#pragma once
#include "platform/system/WeakRef.h"
#include "platform/views/Image.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace ui {

class ImageView;

// Remote pictures: fetched over the HTTP client, kept in memory and on disk (under the
// caches folder), and shown in image views with a placeholder until they arrive.
//
// Only "http" and "https" addresses are fetched; any other address (a file, a script, an
// empty text) leaves the placeholder in place and never touches the disk or the network.
// Several requests for one address share a single download, read up to maximumPictureSize
// bytes: a longer picture is dropped and the placeholder stays. Use from the main thread.
class ImageLoader {
public:
    using Completion = std::function<void(const Image& image)>;

    static ImageLoader& shared();

    // Shows the placeholder at once, then the picture of `url` when it is in a cache or has
    // arrived. A later call for the same view replaces an earlier one that is still loading.
    // `completion` (optional) runs with the picture, or with a null image when there is none.
    void setImage(ImageView* view, const QString& url, const Image& placeholder, Completion completion = {});

    // The picture of `url`, from a cache or the network; completion runs on the main thread,
    // later (never inside this call), while `guard` (when given) lives.
    void loadImage(const QString& url, Completion completion, QObject* guard = nullptr);

    // The picture from the memory or disk cache, or a null image.
    Image cachedImage(const QString& url);
    // Whether the address is one the loader fetches at all.
    static bool isLoadableURL(const QString& url);
    // Where the picture of `url` is kept on disk.
    static QString diskCachePath(const QString& url);

    // Bytes a downloaded picture may have; the application sets it from its build settings.
    void setMaximumPictureSize(qint64 bytes) { maximumPictureSize_ = bytes; }
    qint64 maximumPictureSize() const { return maximumPictureSize_; }
    static constexpr qint64 kDefaultMaximumPictureSize = 16 * 1024 * 1024;

    // Network fetches started so far (for tests).
    int fetchCount() const { return fetches_; }
    void clearMemoryCache();

private:
    ImageLoader() = default;
    struct Waiter {
        Completion completion;
        WeakRef<QObject> guard;
    };
    void finish(const QString& url, const Image& image);

    QHash<QString, Image> memory_;
    QHash<QString, QList<Waiter>> waiting_;
    int fetches_ = 0;
    qint64 maximumPictureSize_ = kDefaultMaximumPictureSize;
};

}  // namespace ui
