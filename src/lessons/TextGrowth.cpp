#include "lessons/TextGrowth.h"

#include "core/KTSingletonClass.h"
#include "platform/views/Font.h"

#include <algorithm>

namespace {
TextGrowth::Measurer& measurer()
{
    static TextGrowth::Measurer instance;
    return instance;
}
}  // namespace

float TextGrowth::heightOf(const QString& text, const QFont& font, float width)
{
    if (measurer())
        return measurer()(text, font, width);
    return KTSingletonClass::boundingRectWithSize(width, font, text);
}

float TextGrowth::of(const QString& text, float width, float fontSize)
{
    const QFont font = ui::systemFont(fontSize);
    const float base = heightOf(QStringLiteral("2015年"), font, width);
    return std::max(heightOf(text, font, width) - base, 0.0f);
}

void TextGrowth::setMeasurer(Measurer value)
{
    measurer() = std::move(value);
}
