#include "platform/lists/ScrollIndicator.h"

#include <QPainter>
#include <algorithm>

namespace ui {

namespace {
constexpr int kThickness = 3;
constexpr int kEdgeGap = 2;
constexpr int kShortest = 14;
constexpr double kHideAfter = 0.5;  // seconds after the last move
}  // namespace

ScrollIndicator::ScrollIndicator(QWidget* surface) : QWidget(surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
    hideTimer_ = std::make_unique<Timer>(
        kHideAfter,
        [this](Timer* timer) {
            timer->setFireDateDistantFuture();
            hide();
        },
        true, this);
}

void ScrollIndicator::scrolled(float offset, float visible, float content)
{
    QWidget* surface = parentWidget();
    if (!surface || visible <= 0 || content <= visible + 0.5f) {
        hide();
        return;
    }
    const int track = surface->height() - 2 * kEdgeGap;
    // Past an end the bar shortens, as the content pulled past it does.
    const float over = offset < 0 ? -offset : std::max(0.0f, offset + visible - content);
    const int length = std::max(kShortest, int(track * (visible - over) / content));
    const float maxOffset = content - visible;
    const float at = std::clamp(offset / maxOffset, 0.0f, 1.0f);
    const int y = kEdgeGap + int((track - length) * at);
    bar_ = QRect(surface->width() - kThickness - kEdgeGap, y, kThickness, length);
    setGeometry(bar_);
    raise();
    show();
    hideTimer_->setFireDateAfter(kHideAfter);
}

void ScrollIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(rect(), kThickness / 2.0, kThickness / 2.0);
}

}  // namespace ui
