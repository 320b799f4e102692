#include "lessons/KTTextGrowth.h"

#include "core/KTSingletonClass.h"
#include "platform/views/Font.h"

#include <algorithm>

namespace {
KTTextGrowth::Measurer& measurer()
{
    static KTTextGrowth::Measurer instance;
    return instance;
}
}  // namespace

float KTTextGrowth::heightOf(const QString& text, const QFont& font, float width)
{
    if (measurer())
        return measurer()(text, font, width);
    return KTSingletonClass::boundingRectWithSize(width, font, text);
}

float KTTextGrowth::of(const QString& text, float width, float fontSize)
{
    const QFont font = ui::systemFont(fontSize);
    const float base = heightOf(QStringLiteral("2015年"), font, width);
    return std::max(heightOf(text, font, width) - base, 0.0f);
}

void KTTextGrowth::setMeasurer(Measurer value)
{
    measurer() = std::move(value);
}
