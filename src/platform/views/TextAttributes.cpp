#include "platform/views/TextAttributes.h"

#include "platform/views/Font.h"

namespace ui {

void TextAttributes::setFont(const QFont& font)
{
    font_ = font;
    textAttributeChanged(Attribute::Font);
}

void TextAttributes::setFontSize(float size, bool bold)
{
    setFont(systemFont(size, bold));
}

void TextAttributes::setTextColor(const QColor& color)
{
    textColor_ = color;
    textAttributeChanged(Attribute::Color);
}

void TextAttributes::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    textAttributeChanged(Attribute::Alignment);
}

}  // namespace ui
