#pragma once
#include <QFont>
#include <QString>
#include <functional>

// How much taller than one line a text lays out: its height in the system font of the given
// size within the given width, less the height of a reference text of one line that the
// caller names. The text-height operation measures both; a reference is measured once for
// each font size and width. Only an empty text (no line at all) grows by less than nothing;
// a caller whose box never shrinks takes the larger of the growth and 0.
class TextGrowth {
public:
    // Measures a text: its height within the width in the font (points).
    using Measurer = std::function<float(const QString& text, const QFont& font, float width)>;

    static float of(const QString& text, const QString& reference, float width, float fontSize);
    // The text-height operation in use: the platform's text layout unless one was set.
    static float heightOf(const QString& text, const QFont& font, float width);

    // Tests: measures with `measurer` from now on; an empty one goes back to the text layout.
    static void setMeasurer(Measurer measurer);

    TextGrowth() = delete;
};
