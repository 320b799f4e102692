#pragma once
#include <QColor>

namespace ui {

// Colours take components from 0 to 1 as the phone platform does.
inline QColor rgba(double r, double g, double b, double a = 1.0) { return QColor::fromRgbF(r, g, b, a); }
inline QColor clearColor() { return QColor(0, 0, 0, 0); }
inline QColor hexColor(const char* hex) { return QColor(QString::fromLatin1(hex)); }

}  // namespace ui
