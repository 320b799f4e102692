#include "shared/TextGrowth.h"

#include "core/KTSingletonClass.h"
#include "platform/views/Font.h"

#include <QList>

namespace {
struct Reference {
    QString text;
    float width;
    float fontSize;
    float height;
};

// The measurer in use and the reference heights it measured, which go with it.
struct Measuring {
    TextGrowth::Measurer measurer;
    QList<Reference> references;
};

Measuring& measuring()
{
    static Measuring instance;
    return instance;
}

float referenceHeight(const QString& reference, const QFont& font, float width, float fontSize)
{
    for (const Reference& r : measuring().references)
        if (r.width == width && r.fontSize == fontSize && r.text == reference)
            return r.height;
    const float height = TextGrowth::heightOf(reference, font, width);
    measuring().references.append({reference, width, fontSize, height});
    return height;
}
}  // namespace

float TextGrowth::heightOf(const QString& text, const QFont& font, float width)
{
    if (measuring().measurer)
        return measuring().measurer(text, font, width);
    return KTSingletonClass::boundingRectWithSize(width, font, text);
}

float TextGrowth::of(const QString& text, const QString& reference, float width, float fontSize)
{
    const QFont font = ui::systemFont(fontSize);
    return heightOf(text, font, width) - referenceHeight(reference, font, width, fontSize);
}

void TextGrowth::setMeasurer(Measurer value)
{
    measuring().measurer = std::move(value);
    measuring().references.clear();
}
