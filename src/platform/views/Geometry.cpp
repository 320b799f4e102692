#include "platform/views/Geometry.h"
#include "platform/views/Hairline.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Each edge at its nearest pixel edge, and a side that is not zero at least one pixel long,
// so a hairline view (a 0.5-point rule) shows wherever it lies.
QRect Rect::toQRect() const
{
    const int left = int(std::lround(x));
    const int top = int(std::lround(y));
    int right = int(std::lround(x + width));
    int bottom = int(std::lround(y + height));
    if (width > 0 && right == left)
        right = left + 1;
    if (height > 0 && bottom == top)
        bottom = top + 1;
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

float Hairline::width(float points, double devicePixelRatio)
{
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const double pixels = std::max(1.0, std::round(double(points) * ratio));
    return float(pixels / ratio);
}

float Hairline::centre(float edge, float width, double devicePixelRatio)
{
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const double top = std::round(double(edge) * ratio) / ratio;
    return float(top + double(width) / 2);
}

}  // namespace ui
