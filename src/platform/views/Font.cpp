#include "platform/views/Font.h"

#include <cmath>

namespace ui {

QFont systemFont(float size, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    return font;
}

QFont boldSystemFont(float size)
{
    return systemFont(size, true);
}

}  // namespace ui
