#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

// Text measurement the way labels lay text out: wrapped at word boundaries, or anywhere
// (Chinese wraps between any two characters), with no height limit.
struct TextLayout {
    // Height of the text laid out within width, line origins included with the font's leading.
    // The text broken into the lines it is drawn in (a blank paragraph is one empty line).
    static QStringList wrappedLines(const QString& text, const QFont& font, float width);
    static float heightForWidth(const QString& text, const QFont& font, float width);
    static int lineCount(const QString& text, const QFont& font, float width);
    static float lineHeight(const QFont& font);
    static float width(const QString& text, const QFont& font);
};

}  // namespace ui
