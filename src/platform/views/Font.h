#pragma once
#include <QFont>

namespace ui {

// The system font at a size in points (one point is one pixel of the window).
QFont systemFont(float size, bool bold = false);
QFont boldSystemFont(float size);

}  // namespace ui
