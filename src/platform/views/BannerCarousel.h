#pragma once
#include "platform/views/Image.h"
#include "platform/system/WeakRef.h"
#include "platform/views/View.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

namespace ui {

class BannerCarousel;
class ImageView;

// One picture of a carousel.
struct CarouselItem {
    QString title;     // kept with the item; the carousel shows pictures only
    QString imageUrl;  // loaded through the image loader
    int tag = 0;
};

class BannerCarouselDelegate {
public:
    virtual ~BannerCarouselDelegate() = default;
    virtual void carouselDidSelectItem(BannerCarousel* carousel, int index, int tag) = 0;
};

// A row of remote pictures, one page at a time: pages turn by themselves every interval on
// the scheduler's clock (only with more than one page) and by a sideways swipe; page dots
// sit at the foot; a still tap on a page tells the delegate (or the tap closure) the page's
// index and tag. Pictures come through the image loader with the placeholder until loaded.
class BannerCarousel : public View {
    Q_OBJECT
public:
    explicit BannerCarousel(QWidget* parent = nullptr);
    explicit BannerCarousel(const Rect& frame, QWidget* parent = nullptr);
    ~BannerCarousel() override;

    // Pages a carousel shows at most; items past them are dropped.
    static constexpr int kMaximumPages = 20;

    // Replaces the pages (the first kMaximumPages items); starts on the first one. Page style
    // 0 puts the dots in the middle, 1 at the right.
    void setItems(const QList<CarouselItem>& items, int pageStyle = 0);
    QList<CarouselItem> items() const { return items_; }
    int numberOfPages() const { return int(items_.size()); }

    int currentPage() const { return page_; }
    void setCurrentPage(int page);

    BannerCarouselDelegate* delegate() const { return delegate_; }
    void setDelegate(BannerCarouselDelegate* delegate) { delegate_ = delegate; }
    // Runs after the delegate, when set.
    void setTapHandler(std::function<void(int index, int tag)> handler) { tapHandler_ = std::move(handler); }

    Image placeholder() const { return placeholder_; }
    void setPlaceholder(const Image& image);

    double interval() const { return interval_; }
    void setInterval(double seconds);

    // The picture view of a page (for tests), or nullptr.
    ImageView* imageViewAtPage(int page) const;

    void layoutSubviews() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void init();
    void rebuild();
    void restartTimer();

    QList<CarouselItem> items_;
    QList<QPointer<ImageView>> pages_;
    View* strip_ = nullptr;
    View* dots_ = nullptr;
    WeakRef<BannerCarouselDelegate> delegate_;
    std::function<void(int, int)> tapHandler_;
    Image placeholder_;
    double interval_ = 4.0;
    quint64 timer_ = 0;
    int page_ = 0;
    int pageStyle_ = 0;
    QPoint pressPos_;
    bool pressed_ = false;
    bool moved_ = false;
};

}  // namespace ui
