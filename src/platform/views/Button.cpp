#include "platform/views/Button.h"

#include "platform/views/Font.h"
#include "platform/views/ImageView.h"
#include "platform/views/TextLayout.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

Button::Button(QWidget* parent) : Control(parent), font_(systemFont(15))
{
    titleColors_[ControlState::Normal] = Qt::white;
}

Button::Button(const Rect& frame, QWidget* parent) : Button(parent)
{
    setFrame(frame);
}

template <class T> T Button::lookup(const QMap<ControlStates, T>& map, ControlStates state) const
{
    // Exact state first, then the single flags in the platform's order, then normal.
    if (map.contains(state))
        return map.value(state);
    for (ControlStates flag : {ControlStates(ControlState::Highlighted), ControlStates(ControlState::Selected),
                               ControlStates(ControlState::Disabled)}) {
        if ((state & flag) && map.contains(flag))
            return map.value(flag);
    }
    return map.value(ControlState::Normal);
}

void Button::setTitle(const QString& title, ControlStates state)
{
    titles_[state] = TextLayout::withoutDirectionControls(title);
    update();
}

QString Button::titleForState(ControlStates state) const
{
    return lookup(titles_, state);
}

void Button::setTitleColor(const QColor& color, ControlStates state)
{
    titleColors_[state] = color;
    update();
}

QColor Button::titleColorForState(ControlStates state) const
{
    return lookup(titleColors_, state);
}

void Button::setImage(const Image& image, ControlStates state)
{
    images_[state] = image;
    update();
}

Image Button::imageForState(ControlStates state) const
{
    return lookup(images_, state);
}

void Button::setBackgroundImage(const Image& image, ControlStates state)
{
    backgrounds_[state] = image;
    update();
}

Image Button::backgroundImageForState(ControlStates state) const
{
    return lookup(backgrounds_, state);
}

void Button::setStateBackgroundColor(const QColor& color, ControlStates state)
{
    backgroundColors_[state] = color;
    update();
}

void Button::setTitleFont(const QFont& font)
{
    font_ = font;
    update();
}

void Button::setTitleFontSize(float size, bool bold)
{
    setTitleFont(systemFont(size, bold));
}

void Button::clickWithEvent(ControlEvents events, std::function<void()> block)
{
    block_ = std::move(block);
    const ControlEvents added = events & ~blockEvents_;
    if (added) {
        blockEvents_ |= added;
        addTarget(nullptr, [](Control* sender) { static_cast<Button*>(sender)->callActionBlock(); }, added);
    }
}

void Button::callActionBlock()
{
    if (block_) {
        auto block = block_;
        block();
    }
}

void Button::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    pressPos_ = event->position().toPoint();
    setHighlighted(true);
}

void Button::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (event->position().toPoint() != pressPos_)
        setHighlighted(false);
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::TouchUpInside);
    }
}

const Button::ShapedTitle& Button::shapedTitle(const QString& title) const
{
    const float room = float(width());
    if (shaped_.room == room && shaped_.font == font_ && shaped_.title == title)
        return shaped_;
    const QString start = TextLayout::linePrefix(title, font_, room);
    const QFontMetricsF metrics(font_);
    shaped_ = {title, font_, room, title.isEmpty() ? 0 : float(metrics.horizontalAdvance(start)),
               metrics.elidedText(start, Qt::ElideRight, room)};
    return shaped_;
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ControlStates s = state();
    paintBackground(painter);
    if (backgroundColors_.size()) {
        const QColor c = lookup(backgroundColors_, s);
        if (c.isValid() && c.alpha() > 0)
            painter.fillRect(rect(), c);
    }
    const Image background = backgroundImageForState(s);
    background.drawFilling(painter, QRectF(rect()));

    const Image image = imageForState(s);
    const QString title = titleForState(s);
    const ShapedTitle& shaped = shapedTitle(title);
    const float titleWidth = shaped.width;
    QSizeF imageSize = image.isNull() ? QSizeF() : QSizeF(image.pixmap().size());
    if (!imageSize.isEmpty())
        imageSize = imageSize.scaled(QSizeF(width(), height()).boundedTo(imageSize), Qt::KeepAspectRatio);
    const float total = float(imageSize.width()) + titleWidth;
    float x = (width() - total) / 2;
    if (!image.isNull()) {
        ImageView::drawImage(painter, image.pixmap(),
                             QRectF(x, (height() - imageSize.height()) / 2, imageSize.width(), imageSize.height()),
                             ContentMode::ScaleToFill);
        x += float(imageSize.width());
    }
    if (!title.isEmpty()) {
        painter.setFont(font_);
        painter.setPen(titleColorForState(s));
        painter.drawText(QRectF(x, 0, std::min<float>(titleWidth + 1, width()), height()),
                         Qt::AlignCenter, shaped.shown);
    }
    if (isHighlighted() && background.isNull() && !backgroundColors_.contains(ControlState::Highlighted))
        painter.fillRect(rect(), QColor(0, 0, 0, 30));
}

}  // namespace ui
