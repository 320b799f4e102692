#include "platform/views/ImageView.h"

#include <QPainter>

namespace ui {

ImageView::ImageView(QWidget* parent) : View(parent)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame, QWidget* parent) : ImageView(parent)
{
    setFrame(frame);
}

void ImageView::setImage(const Image& image)
{
    image_ = image;
    update();
}

void ImageView::setHighlightedImage(const Image& image)
{
    highlightedImage_ = image;
    update();
}

void ImageView::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    mode_ = mode;
    update();
}

void ImageView::drawImage(QPainter& painter, const QPixmap& pixmap, const QRectF& target, ContentMode mode)
{
    if (pixmap.isNull() || target.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = pixmap.size();
    QRectF rect = target;
    switch (mode) {
    case ContentMode::ScaleToFill:
        break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const QSizeF scaled = source.scaled(target.size(), mode == ContentMode::ScaleAspectFit
                                                               ? Qt::KeepAspectRatio
                                                               : Qt::KeepAspectRatioByExpanding);
        rect = QRectF(target.center().x() - scaled.width() / 2, target.center().y() - scaled.height() / 2,
                      scaled.width(), scaled.height());
        break;
    }
    case ContentMode::Center:
        rect = QRectF(target.center().x() - source.width() / 2, target.center().y() - source.height() / 2,
                      source.width(), source.height());
        break;
    case ContentMode::Top:
        rect = QRectF(target.center().x() - source.width() / 2, target.top(), source.width(), source.height());
        break;
    case ContentMode::Left:
        rect = QRectF(target.left(), target.center().y() - source.height() / 2, source.width(), source.height());
        break;
    }
    painter.save();
    painter.setClipRect(target);
    painter.drawPixmap(rect, pixmap, QRectF(QPointF(0, 0), source));
    painter.restore();
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    const Image& shown = highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
    // A stretchable image fills the view by its caps; in the other modes it is drawn whole.
    if (mode_ == ContentMode::ScaleToFill)
        shown.drawFilling(painter, QRectF(rect()));
    else
        drawImage(painter, shown.pixmap(), QRectF(rect()), mode_);
}

}  // namespace ui
