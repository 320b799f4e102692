#include "platform/views/Label.h"

#include "platform/views/Font.h"
#include "platform/views/TextLayout.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

Label::Label(QWidget* parent) : View(parent), TextAttributes(systemFont(17))
{
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame, QWidget* parent) : Label(parent)
{
    setFrame(frame);
}

void Label::setText(const QString& text)
{
    text_ = TextLayout::withoutDirectionControls(text);
    update();
}

void Label::textAttributeChanged(Attribute)
{
    update();
}

void Label::setNumberOfLines(int lines)
{
    lines_ = std::max(0, lines);
    update();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    adjustsFontSize_ = adjusts;
    update();
}

QFont Label::displayedFont() const
{
    if (!adjustsFontSize_ || lines_ != 1 || text_.isEmpty())
        return font();
    const QString line = text_.section(QLatin1Char('\n'), 0, 0);
    const float width = frame().width;
    if (TextLayout::width(line, font()) <= width)
        return font();
    // Whole pixel sizes, as the system font is made; one pixel is the floor.
    QFont fitted = font();
    int size = fitted.pixelSize() > 0 ? fitted.pixelSize() : int(std::lround(fitted.pointSizeF()));
    do
        fitted.setPixelSize(std::max(1, --size));
    while (size > 1 && TextLayout::width(line, fitted) > width);
    return fitted;
}

float Label::textHeight(float width) const
{
    const float w = width >= 0 ? width : frame().width;
    if (lines_ == 1)
        return text_.isEmpty() ? 0 : TextLayout::lineHeight(font());
    const float full = TextLayout::heightForWidth(text_, font(), w);
    if (lines_ == 0)
        return full;
    return std::min(full, lines_ * TextLayout::lineHeight(font()));
}

void Label::sizeToFit()
{
    Rect f = frame();
    if (lines_ == 1)
        f.width = TextLayout::width(text_, font()) + 1;
    f.height = textHeight(f.width);
    setFrame(f);
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    if (text_.isEmpty())
        return;
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = displayedFont();
    painter.setFont(font);
    painter.setPen(textColor());
    const float width = frame().width;

    // Lay the text out into lines, keep those the frame holds, then centre the block
    // vertically. A text taller than the label starts at its top: the lines below the last
    // whole line that fits are left out and that line ends with an ellipsis.
    QStringList lines = lines_ == 1 ? QStringList{text_.section(QLatin1Char('\n'), 0, 0)}
                                    : TextLayout::wrappedLines(text_, font, width);
    const float lineHeight = TextLayout::lineHeight(font);
    qsizetype shown = lines.size();
    if (lines_ > 0)
        shown = std::min<qsizetype>(shown, lines_);
    if (shown > 1) {
        // A small allowance, so a frame made exactly n lines high holds n lines.
        const auto fitting = qsizetype(std::floor(frame().height / lineHeight + 0.01f));
        shown = std::clamp<qsizetype>(fitting, 1, shown);
    }
    const bool truncated = shown < lines.size();
    lines = lines.mid(0, shown);
    const float blockHeight = lineHeight * float(lines.size());
    float y = (frame().height - blockHeight) / 2;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // The last line ends with "…" when lines below it are left out, or when it is the one
        // line of a label and does not fit.
        if (i == lines.size() - 1 && ((truncated && lines_ != 1) || (lines_ == 1 && TextLayout::width(line, font) > width)))
            line = TextLayout::withEllipsis(line, font, width);
        Qt::Alignment align = Qt::AlignVCenter;
        align |= textAlignment() == TextAlignment::Center ? Qt::AlignHCenter
               : textAlignment() == TextAlignment::Right  ? Qt::AlignRight
                                                     : Qt::AlignLeft;
        QTextOption option = TextLayout::textOption(align);
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(QRectF(0, y, width, lineHeight), line, option);
        y += lineHeight;
    }
}

}  // namespace ui
