#include "platform/TextLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace ui {

namespace {
struct Measure {
    int lines = 0;
    float height = 0;
};

Measure measure(const QString& text, const QFont& font, float width)
{
    Measure m;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    // Every line takes the font's line height (ascent, descent and leading, unrounded), the
    // same step labels draw their lines at; QTextLine::height() is rounded up to whole pixels.
    const float lineHeight = TextLayout::lineHeight(font);
    for (const QString& paragraph : paragraphs) {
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
            m.height += lineHeight;
            ++m.lines;
        }
        layout.endLayout();
    }
    return m;
}
}  // namespace

float TextLayout::heightForWidth(const QString& text, const QFont& font, float width)
{
    if (text.isEmpty())
        return 0;
    return measure(text, font, width).height;
}

int TextLayout::lineCount(const QString& text, const QFont& font, float width)
{
    if (text.isEmpty())
        return 0;
    return measure(text, font, width).lines;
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
