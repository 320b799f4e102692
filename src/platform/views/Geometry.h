#pragma once
#include <QRect>
#include <QRectF>

namespace ui {

// Sizes and positions are in points; one point is one logical pixel of the window.
struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    float minX() const { return x; }
    float minY() const { return y; }
    float maxX() const { return x + width; }
    float maxY() const { return y + height; }
    float midX() const { return x + width / 2; }
    float midY() const { return y + height / 2; }
    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
    QRectF toQRectF() const { return QRectF(x, y, width, height); }
    QRect toQRect() const;
};

inline Rect makeRect(float x, float y, float w, float h) { return Rect{x, y, w, h}; }

}  // namespace ui
