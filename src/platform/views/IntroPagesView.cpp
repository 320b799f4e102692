#include "platform/views/IntroPagesView.h"

#include "platform/views/Button.h"
#include "platform/views/ImageView.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {
constexpr float kDot = 7;
constexpr float kDotGap = 9;

// Dots for the pages, the current one white, the others translucent.
class PageIndicator : public View {
public:
    explicit PageIndicator(IntroPagesView* owner) : owner_(owner) { setUserInteractionEnabled(false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int n = owner_->pageCount();
        const float total = n * kDot + (n - 1) * kDotGap;
        float x = (frame().width - total) / 2;
        const float y = (frame().height - kDot) / 2;
        for (int i = 0; i < n; ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(i == owner_->currentPageIndex() ? QColor(Qt::white) : QColor(255, 255, 255, 110));
            painter.drawEllipse(QRectF(x, y, kDot, kDot));
            x += kDot + kDotGap;
        }
    }

private:
    IntroPagesView* owner_;
};
}  // namespace

IntroPagesView::IntroPagesView(const Rect& frame, const QList<IntroPage>& pages) : View(frame), pages_(pages)
{
    setBackgroundColor(Qt::black);
    setClipsToBounds(true);
    for (const IntroPage& page : pages_) {
        auto* imageView = new ImageView(bounds());
        imageView->setImage(page.bgImage);
        imageView->setContentMode(ContentMode::ScaleAspectFill);
        imageView->setUserInteractionEnabled(false);
        addSubview(imageView);
        pageViews_.append(imageView);
    }

    indicator_ = new PageIndicator(this);
    addSubview(indicator_);

    skip_ = new Button();
    skip_->setTitleFontSize(14);
    skip_->setTitleColor(Qt::white);
    skip_->setBackgroundColor(QColor(0, 0, 0, 80));
    skip_->setCornerRadius(14);
    skip_->addTarget(this, [this](Control*) { hideWithFadeOutDuration(kFadeOutDuration); },
                     ControlEvent::TouchUpInside);
    addSubview(skip_);

    enter_ = new Button();
    enter_->setTitleFontSize(17, true);
    enter_->setTitleColor(Qt::white);
    enter_->setBorder(1.5f, Qt::white);
    enter_->setCornerRadius(20);
    enter_->setBackgroundColor(QColor(255, 255, 255, 40));
    enter_->addTarget(this, [this](Control*) { hideWithFadeOutDuration(kFadeOutDuration); },
                      ControlEvent::TouchUpInside);
    addSubview(enter_);

    layoutSubviews();
    updatePages();
}

void IntroPagesView::setButtonTitles(const QString& skipTitle, const QString& enterTitle)
{
    skip_->setTitle(skipTitle);
    enter_->setTitle(enterTitle);
}

void IntroPagesView::layoutSubviews()
{
    const Rect b = bounds();
    for (ImageView* page : pageViews_)
        page->setFrame(b);
    indicator_->setFrame(Rect{0, b.height - 36, b.width, 20});
    skip_->setFrame(Rect{b.width - 70, 30, 56, 28});
    enter_->setFrame(Rect{(b.width - 150) / 2, b.height - 96, 150, 40});
}

void IntroPagesView::updatePages()
{
    for (int i = 0; i < pageViews_.size(); ++i)
        pageViews_[i]->setHidden(i != current_);
    const bool last = current_ == pageCount() - 1;
    enter_->setHidden(!last);
    indicator_->setHidden(pageCount() < 2);
    indicator_->raise();
    skip_->raise();
    enter_->raise();
    indicator_->update();
}

void IntroPagesView::showInView(View* view, double animateDuration)
{
    if (!view)
        return;
    setAlpha(0);
    view->addSubview(this);
    show();
    View::animate(animateDuration, [this] { setAlpha(1); });
}

void IntroPagesView::scrollToPageForIndex(int index)
{
    if (finished_ || index < 0 || index >= pageCount() || index == current_)
        return;
    current_ = index;
    updatePages();
    if (IntroPagesViewDelegate* d = delegate())
        d->introDidChangeToPageIndex(this, current_);
}

void IntroPagesView::goNext()
{
    if (finished_)
        return;
    if (current_ + 1 < pageCount())
        scrollToPageForIndex(current_ + 1);
    else
        hideWithFadeOutDuration(kFadeOutDuration);
}

void IntroPagesView::hideWithFadeOutDuration(double duration)
{
    if (finished_)
        return;
    finished_ = true;
    View::animate(duration, [this] { setAlpha(0); }, [this](bool) {
        IntroPagesViewDelegate* d = delegate();
        removeFromSuperview();
        deleteLater();
        if (d)
            d->introDidFinish(this);
    }, this);
}

void IntroPagesView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    pressed_ = true;
    pressAt_ = event->position();
}

void IntroPagesView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_ || finished_)
        return;
    pressed_ = false;
    const qreal dx = event->position().x() - pressAt_.x();
    if (dx > kSwipeDistance)
        scrollToPageForIndex(current_ - 1);
    else
        goNext();  // a tap or a swipe to the left
}

}  // namespace ui
