#pragma once
#include <QFont>
#include <QString>
#include <functional>

// How much taller than one line a text lays out: its height in the system font of the given
// size within the given width, less the height of the reference "2015年", and never less
// than 0 (an empty text, or one of a single line, grows by nothing). The coach page sizes its
// description block and its comment rows by it.
class TextGrowth {
public:
    // Measures a text: its height within the width in the font (points).
    using Measurer = std::function<float(const QString& text, const QFont& font, float width)>;

    static float of(const QString& text, float width, float fontSize);
    // The text-height operation in use: the platform's text layout unless one was set.
    static float heightOf(const QString& text, const QFont& font, float width);

    // Tests: measures with `measurer` from now on; an empty one goes back to the text layout.
    static void setMeasurer(Measurer measurer);

    TextGrowth() = delete;
};
