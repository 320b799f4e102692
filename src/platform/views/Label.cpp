#include "platform/views/Label.h"

#include "platform/views/Font.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

// What a paint draws, with what it was laid out for.
struct Label::Drawn {
    float width = 0;
    float height = 0;
    QFont font;
    QStringList lines;
};

Label::Label(QWidget* parent) : View(parent), TextAttributes(systemFont(17))
{
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame, QWidget* parent) : Label(parent)
{
    setFrame(frame);
}

Label::~Label() = default;

void Label::textChanged()
{
    drawn_.reset();
    update();
}

void Label::setText(const QString& text)
{
    text_ = TextLayout::withoutDirectionControls(text);
    textChanged();
}

void Label::textAttributeChanged(Attribute)
{
    textChanged();
}

void Label::setNumberOfLines(int lines)
{
    lines_ = std::max(0, lines);
    textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    adjustsFontSize_ = adjusts;
    textChanged();
}

QFont Label::displayedFont() const
{
    return drawn().font;
}

const Label::Drawn& Label::drawn() const
{
    const float width = frame().width;
    const float height = frame().height;
    if (drawn_ && drawn_->width == width && drawn_->height == height)
        return *drawn_;
    drawn_ = std::make_unique<Drawn>();
    Drawn& d = *drawn_;
    d.width = width;
    d.height = height;
    d.font = font();
    if (text_.isEmpty())
        return d;

    // Only as much of the text as the label can show is measured and laid out.
    const QString firstLine = lines_ == 1 ? TextLayout::firstLine(text_) : QString();
    if (adjustsFontSize_ && lines_ == 1 && !TextLayout::fitsOnLine(firstLine, d.font, width)) {
        // Whole pixel sizes, as the system font is made; one pixel is the floor.
        int size = d.font.pixelSize() > 0 ? d.font.pixelSize() : int(std::lround(d.font.pointSizeF()));
        do
            d.font.setPixelSize(std::max(1, --size));
        while (size > 1 && !TextLayout::fitsOnLine(firstLine, d.font, width));
    }

    // The lines the frame holds; a text taller than the label starts at its top: the lines
    // below the last whole line that fits are left out and that line ends with an ellipsis.
    const float lineHeight = TextLayout::lineHeight(d.font);
    if (lines_ == 1) {
        QString line = TextLayout::linePrefix(firstLine, d.font, width);
        // The one line of a label ends with "…" when it does not fit.
        if (TextLayout::width(line, d.font) > width)
            line = TextLayout::withEllipsis(line, d.font, width);
        d.lines = QStringList{line};
        return d;
    }
    // A small allowance, so a frame made exactly n lines high holds n lines.
    const auto fitting = qsizetype(std::floor(height / lineHeight + 0.01f));
    const qsizetype shown =
        std::clamp<qsizetype>(fitting, 1, lines_ > 0 ? std::min<qsizetype>(lines_, TextLayout::kMaximumLines)
                                                     : TextLayout::kMaximumLines);
    // One line more than is shown tells whether lines are left out.
    d.lines = TextLayout::wrappedLines(text_, d.font, width, shown + 1);
    if (d.lines.size() > shown) {
        d.lines.resize(shown);
        d.lines.last() = TextLayout::withEllipsis(d.lines.last(), d.font, width);
    }
    return d;
}

float Label::textHeight(float width) const
{
    const float w = width >= 0 ? width : frame().width;
    if (lines_ == 1)
        return text_.isEmpty() ? 0 : TextLayout::lineHeight(font());
    if (lines_ == 0)
        return height_.heightFor(text_, font(), w);
    const qsizetype lines = TextLayout::wrappedLines(text_, font(), w, std::min<qsizetype>(lines_, TextLayout::kMaximumLines)).size();
    return float(lines) * TextLayout::lineHeight(font());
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
    const Drawn& d = drawn();
    painter.setFont(d.font);
    painter.setPen(textColor());
    const float width = frame().width;
    const float lineHeight = TextLayout::lineHeight(d.font);
    // The block of lines is centred vertically.
    float y = (frame().height - lineHeight * float(d.lines.size())) / 2;
    Qt::Alignment align = Qt::AlignVCenter;
    align |= textAlignment() == TextAlignment::Center ? Qt::AlignHCenter
           : textAlignment() == TextAlignment::Right  ? Qt::AlignRight
                                                 : Qt::AlignLeft;
    QTextOption option = TextLayout::textOption(align);
    option.setWrapMode(QTextOption::NoWrap);
    for (const QString& line : d.lines) {
        painter.drawText(QRectF(0, y, width, lineHeight), line, option);
        y += lineHeight;
    }
}

}  // namespace ui
