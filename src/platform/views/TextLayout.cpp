#include "platform/views/TextLayout.h"

#include <QFontMetricsF>
#include <atomic>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <limits>
#include <utility>

namespace ui {

namespace {
// Characters laid out at a time. A line can only be broken where the text is known, so each
// piece but the paragraph's last gives all its lines except the last one, and the next piece
// starts where that line started. Laying out a whole paragraph at once costs time that grows
// with the square of a run without break opportunities (every line looks for the run's end).
constexpr qsizetype kPieceLength = 512;

// A one-line text this short is taken whole; a longer one is measured from this many
// characters on, doubling, until a start is wider than its line.
constexpr qsizetype kShortLine = 256;
// Characters of one line looked at, at most (a line of marks or joiners has no width).
constexpr qsizetype kLongestLine = 8192;

std::atomic<quint64> measured{0};

// The length of a start of the text of about `length` characters that does not end inside a
// surrogate pair.
qsizetype startLength(const QString& text, qsizetype length)
{
    if (length >= text.size())
        return text.size();
    return length > 0 && text.at(length - 1).isHighSurrogate() ? length + 1 : length;
}

// Appends the paragraph's lines until `lines` holds `maximum`.
void wrapParagraph(const QString& paragraph, const QFont& font, float width, QStringList& lines, qsizetype maximum)
{
    QTextOption option = TextLayout::textOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal lineWidth = std::max(1.0f, width);
    const qsizetype length = paragraph.size();
    qsizetype start = 0;
    qsizetype piece = kPieceLength;
    do {
        qsizetype end = std::min(length, start + piece);
        if (end < length && paragraph.at(end - 1).isHighSurrogate())
            ++end;
        const bool last = end == length;
        const QString text = paragraph.mid(start, end - start);
        QTextLayout layout(text, font);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<std::pair<int, int>> found;  // start and length of each line in the piece
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            found.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        if (last) {
            for (qsizetype i = 0; i < found.size() && lines.size() < maximum; ++i)
                lines << text.mid(found[i].first, found[i].second);
            return;
        }
        if (found.size() < 2) {
            // One line took the whole piece: a wide line, so lay out more at a time.
            piece *= 2;
            continue;
        }
        for (qsizetype i = 0; i + 1 < found.size(); ++i) {
            if (lines.size() == maximum)
                return;
            lines << text.mid(found[i].first, found[i].second);
        }
        start += found.last().first;
    } while (start < length && lines.size() < maximum);
}
}  // namespace

QStringList TextLayout::wrappedLines(const QString& text, const QFont& font, float width)
{
    return wrappedLines(text, font, width, std::numeric_limits<qsizetype>::max());
}

QStringList TextLayout::wrappedLines(const QString& text, const QFont& font, float width, qsizetype maximum)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size() && lines.size() < maximum) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        if (end == start)
            lines << QString();
        else
            wrapParagraph(text.mid(start, end - start), font, width, lines, maximum);
        // A break at the very end leaves an empty last paragraph.
        if (end + 1 == text.size() && lines.size() < maximum)
            lines << QString();
        start = end + 1;
    }
    return lines;
}

QString TextLayout::shownText(const QString& input, qsizetype maximum)
{
    // A text from outside may carry escapes, carriage returns or NULs that a label would draw
    // as boxes or act on.
    const auto isControl = [](QChar c) {
        return (c.category() == QChar::Other_Control && c != QLatin1Char('\n')) || isDirectionControl(c);
    };
    QString text = input;
    if (std::any_of(input.begin(), input.end(), isControl)) {
        text.clear();
        for (const QChar c : input) {
            if (c == QLatin1Char('\t'))
                text += QLatin1Char(' ');
            else if (!isControl(c))
                text += c;
        }
    }
    if (text.size() <= maximum)
        return text;
    qsizetype cut = std::max<qsizetype>(0, maximum);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

bool TextLayout::isDirectionControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
}

QString TextLayout::withoutDirectionControls(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), isDirectionControl))
        return text;
    QString kept = text;
    kept.removeIf(isDirectionControl);
    return kept;
}

QString TextLayout::withEllipsis(const QString& line, const QFont& font, float width)
{
    const QString ellipsis(QChar(0x2026));
    // A line far too wide is cut by the font's own eliding first (no tabs there), so the
    // loop below takes off a character or two at most.
    if (!line.contains(QLatin1Char('\t'))) {
        const QString elided = QFontMetricsF(font).elidedText(line, Qt::ElideRight, width);
        if (elided != line)
            return elided;
    }
    QString kept = line;
    for (;;) {
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        if (kept.isEmpty() || TextLayout::width(kept + ellipsis, font) <= width)
            return kept + ellipsis;
        kept.chop(kept.size() > 1 && kept.back().isLowSurrogate() ? 2 : 1);
    }
}

float TextLayout::heightForWidth(const QString& text, const QFont& font, float width)
{
    // Every line takes the font's line height (ascent, descent and leading, unrounded), the
    // same step labels draw their lines at; QTextLine::height() is rounded up to whole pixels.
    measured.fetch_add(1, std::memory_order_relaxed);
    return float(wrappedLines(text, font, width, kMaximumLines).size()) * lineHeight(font);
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
    if (!text.contains(QLatin1Char('\t')))
        return float(QFontMetricsF(font).horizontalAdvance(text));
    QTextOption option = textOption();
    option.setWrapMode(QTextOption::NoWrap);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    const float natural = line.isValid() ? float(line.naturalTextWidth()) : 0;
    layout.endLayout();
    return natural;
}

QString TextLayout::linePrefix(const QString& line, const QFont& font, float width)
{
    // Once a start of n characters is wider than the line, whatever shows ends inside it; the
    // start of 2n kept gives the glyphs near that end the characters that follow them.
    for (qsizetype n = kShortLine / 2;; n *= 2) {
        if (line.size() <= 2 * n)
            return line;
        if (2 * n >= kLongestLine || TextLayout::width(line.left(startLength(line, n)), font) > width)
            return line.left(startLength(line, 2 * n));
    }
}

bool TextLayout::fitsOnLine(const QString& line, const QFont& font, float width)
{
    return TextLayout::width(linePrefix(line, font, width), font) <= width;
}

QString TextLayout::firstLine(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? text : text.left(end);
}

QTextOption TextLayout::textOption(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setTabStopDistance(kTabStopDistance);
    return option;
}

quint64 TextLayout::heightsMeasured()
{
    return measured.load(std::memory_order_relaxed);
}

float KeptHeight::heightFor(const QString& text, const QFont& font, float width)
{
    if (width != width_ || text != text_ || font != font_) {
        height_ = TextLayout::heightForWidth(text, font, width);
        text_ = text;
        font_ = font;
        width_ = width;
    }
    return height_;
}

}  // namespace ui
