#include "platform/views/BannerCarousel.h"

#include "platform/data/ImageLoader.h"
#include "platform/views/ImageView.h"
#include "platform/system/Scheduler.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace ui {

namespace {
constexpr int kSwipeDistance = 30;  // points a finger must travel sideways to turn a page
constexpr int kTapSlop = 8;         // points a tap may wander

// The page dots at the carousel's foot: the current page white, the others half-clear.
class PageDots : public View {
public:
    explicit PageDots(QWidget* parent) : View(parent) { setUserInteractionEnabled(false); }
    int count = 0;
    int current = 0;
    int style = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (count < 2)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const float dot = 7, gap = 8;
        const float total = count * dot + (count - 1) * gap;
        const float x0 = style == 1 ? width() - total - 12 : (width() - total) / 2;
        const float y = (height() - dot) / 2;
        for (int i = 0; i < count; ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(i == current ? QColor(255, 255, 255) : QColor(255, 255, 255, 110));
            painter.drawEllipse(QRectF(x0 + i * (dot + gap), y, dot, dot));
        }
    }
};
}  // namespace

BannerCarousel::BannerCarousel(QWidget* parent) : View(parent) { init(); }

BannerCarousel::BannerCarousel(const Rect& frame, QWidget* parent) : View(frame, parent) { init(); }

BannerCarousel::~BannerCarousel()
{
    if (timer_)
        Scheduler::instance().cancel(timer_);
}

void BannerCarousel::init()
{
    setClipsToBounds(true);
    setBackgroundColor(QColor(0xE9, 0xEC, 0xEF));
    strip_ = new View(this);
    strip_->setUserInteractionEnabled(false);
    dots_ = new PageDots(this);
}

void BannerCarousel::setItems(const QList<CarouselItem>& items, int pageStyle)
{
    items_ = items.mid(0, kMaximumPages);
    pageStyle_ = pageStyle;
    page_ = 0;
    rebuild();
    restartTimer();
}

void BannerCarousel::setPlaceholder(const Image& image)
{
    placeholder_ = image;
    for (const auto& page : pages_) {
        if (page && page->image().isNull())
            page->setImage(image);
    }
}

void BannerCarousel::setInterval(double seconds)
{
    interval_ = seconds;
    restartTimer();
}

void BannerCarousel::rebuild()
{
    // The pages are the carousel's own: done with.
    for (const auto& page : pages_) {
        if (page) {
            page->removeFromSuperview();
            page->deleteLater();
        }
    }
    pages_.clear();
    for (const CarouselItem& item : items_) {
        auto* view = new ImageView();
        view->setContentMode(ContentMode::ScaleAspectFill);
        view->setClipsToBounds(true);
        view->setUserInteractionEnabled(false);
        view->setTag(item.tag);
        strip_->addSubview(view);
        pages_ << view;
        ImageLoader::shared().setImage(view, item.imageUrl, placeholder_);
    }
    layoutSubviews();
    update();
}

void BannerCarousel::layoutSubviews()
{
    const Rect b = bounds();
    strip_->setFrame({-b.width * page_, 0, b.width * std::max<qsizetype>(1, pages_.size()), b.height});
    for (int i = 0; i < pages_.size(); ++i) {
        if (pages_[i])
            pages_[i]->setFrame({b.width * i, 0, b.width, b.height});
    }
    auto* dots = static_cast<PageDots*>(dots_);
    dots->count = int(pages_.size());
    dots->current = page_;
    dots->style = pageStyle_;
    dots->setFrame({0, b.height - 20, b.width, 20});
    dots->raise();
    dots->update();
    update();
}

void BannerCarousel::setCurrentPage(int page)
{
    if (items_.isEmpty())
        return;
    const int count = int(items_.size());
    page_ = ((page % count) + count) % count;
    layoutSubviews();
}

void BannerCarousel::restartTimer()
{
    if (timer_)
        Scheduler::instance().cancel(timer_);
    timer_ = 0;
    if (items_.size() > 1 && interval_ > 0) {
        timer_ = Scheduler::instance().schedule(
            int(std::lround(interval_ * 1000)), [this] { setCurrentPage(page_ + 1); }, true, this);
    }
}

ImageView* BannerCarousel::imageViewAtPage(int page) const
{
    if (page < 0 || page >= pages_.size())
        return nullptr;
    return pages_[page];
}

void BannerCarousel::paintEvent(QPaintEvent* event)
{
    View::paintEvent(event);
}

void BannerCarousel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    moved_ = false;
    pressPos_ = event->position().toPoint();
    event->accept();
}

void BannerCarousel::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ && (event->position().toPoint() - pressPos_).manhattanLength() > kTapSlop)
        moved_ = true;
    event->accept();
}

void BannerCarousel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_)
        return;
    pressed_ = false;
    const int dx = event->position().toPoint().x() - pressPos_.x();
    if (moved_) {
        if (std::abs(dx) >= kSwipeDistance) {
            setCurrentPage(dx < 0 ? page_ + 1 : page_ - 1);
            restartTimer();
        }
        return;
    }
    if (items_.isEmpty())
        return;
    const int index = page_;
    const int tag = items_[index].tag;
    QPointer<BannerCarousel> self(this);
    if (delegate_)
        delegate_->carouselDidSelectItem(this, index, tag);
    if (self && tapHandler_)
        tapHandler_(index, tag);
}

}  // namespace ui
