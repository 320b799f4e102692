#include "platform/views/Geometry.h"

#include <cmath>

namespace ui {

QRect Rect::toQRect() const
{
    const int left = int(std::lround(x));
    const int top = int(std::lround(y));
    const int right = int(std::lround(x + width));
    const int bottom = int(std::lround(y + height));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

}  // namespace ui
