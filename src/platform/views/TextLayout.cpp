#include "platform/views/TextLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace ui {

QStringList TextLayout::wrappedLines(const QString& text, const QFont& font, float width)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(std::max(1.0f, width));
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

float TextLayout::heightForWidth(const QString& text, const QFont& font, float width)
{
    // Every line takes the font's line height (ascent, descent and leading, unrounded), the
    // same step labels draw their lines at; QTextLine::height() is rounded up to whole pixels.
    return float(lineCount(text, font, width)) * lineHeight(font);
}

int TextLayout::lineCount(const QString& text, const QFont& font, float width)
{
    return int(wrappedLines(text, font, width).size());
}

float TextLayout::lineHeight(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return float(metrics.height() + std::max(0.0, metrics.leading()));
}

float TextLayout::width(const QString& text, const QFont& font)
{
    return float(QFontMetricsF(font).horizontalAdvance(text));
}

}  // namespace ui
