#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextOption>

namespace ui {

// Text measurement the way labels lay text out: wrapped at word boundaries, or anywhere
// (Chinese wraps between any two characters). Time grows with the length of the text laid
// out, also for long runs without a blank; heights and labels lay out at most kMaximumLines.
struct TextLayout {
    // Lines a text is laid out to at most, however long it is: heightForWidth measures no
    // more and a label draws no more (the last of them ends with "…"), so the time a text
    // takes stays bounded. Several screens of small print.
    static constexpr qsizetype kMaximumLines = 100;

    // The text broken into the lines it is drawn in (a blank paragraph is one empty line).
    static QStringList wrappedLines(const QString& text, const QFont& font, float width);
    // Its first `maximum` lines only: the text beyond them is not laid out.
    static QStringList wrappedLines(const QString& text, const QFont& font, float width, qsizetype maximum);
    // Height of the text laid out within width, line origins included with the font's leading,
    // of at most kMaximumLines lines.
    static float heightForWidth(const QString& text, const QFont& font, float width);
    static int lineCount(const QString& text, const QFont& font, float width);
    static float lineHeight(const QFont& font);
    // Width of the text on one line; a tab moves on to the next tab stop.
    static float width(const QString& text, const QFont& font);
    // The start of a one-line text that decides all a line of that width shows of it: the
    // whole text when it is short, otherwise a start well wider than the line, so that
    // whether it fits and where "…" cuts it come out as for the whole text (a line of
    // thousands of characters without width is cut all the same).
    static QString linePrefix(const QString& line, const QFont& font, float width);
    // Whether the one-line text fits within width, measuring no more of it than the line holds.
    static bool fitsOnLine(const QString& line, const QFont& font, float width);
    // The text up to its first line break.
    static QString firstLine(const QString& text);
    // Tab stops every 28 points, as the phone's text system sets them.
    static constexpr float kTabStopDistance = 28;
    // Lays out and draws text with those tab stops.
    static QTextOption textOption(Qt::Alignment alignment = Qt::AlignLeft);
    // A line that goes on below: its first characters followed by "…", within width (the
    // line's own trailing blanks dropped; a surrogate pair is never split).
    static QString withEllipsis(const QString& line, const QFont& font, float width);

    // Characters of a text an alert or the overlay shows at most: more than a phone screen
    // holds in their boxes, so a text that was cut here could not have been shown whole.
    static constexpr qsizetype kMaximumShownLength = 2000;
    // The text without its control characters and direction controls (a line break stays, a
    // tab is a blank), or its first characters followed by "…" when it is longer than
    // `maximum` (a surrogate pair is never split).
    static QString shownText(const QString& text, qsizetype maximum = kMaximumShownLength);
    // The text without the controls that set the direction of the text after them: the
    // embeddings and overrides (U+202A to U+202E) and the isolates (U+2066 to U+2069). A text
    // from outside holding them could turn round what the user reads after them. Every view
    // that shows a text it is given drops them, and so does shownText.
    static QString withoutDirectionControls(const QString& text);
    static bool isDirectionControl(QChar c);

    // How many heights heightForWidth has measured in this process (tests see whether a list
    // measures its texts again).
    static quint64 heightsMeasured();
};

// A text's height kept beside the text, as a record keeps its row's height: measured on the
// first ask and again only for another text, font or width.
class KeptHeight {
public:
    float heightFor(const QString& text, const QFont& font, float width);

private:
    QString text_;
    QFont font_;
    float width_ = -1;
    float height_ = 0;
};

}  // namespace ui
