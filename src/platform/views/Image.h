#pragma once
#include "platform/views/Geometry.h"

#include <QPixmap>
#include <QString>

class QPainter;

namespace ui {

// A picture: a named image of the package (png, jpg or svg under resources/), a file, or
// bytes. Its size is in points.
class Image {
public:
    Image() = default;
    explicit Image(const QPixmap& pixmap, const QString& name = {}) : pixmap_(pixmap), name_(name) {}

    static Image named(const QString& name);
    static Image fromFile(const QString& path);
    static Image fromData(const QByteArray& data);

    bool isNull() const { return pixmap_.isNull(); }

    // A copy that, drawn larger or smaller than itself to fill a rectangle, keeps its left
    // leftCap and top topCap points as they are, and as many on the right and at the bottom
    // (the width or height less the cap, less one point), and stretches only the point
    // between them. A cap of 0 stretches the whole image in that direction.
    Image stretchable(int leftCap, int topCap) const;
    bool isStretchable() const { return leftCap_ > 0 || topCap_ > 0; }
    int leftCap() const { return leftCap_; }
    int topCap() const { return topCap_; }
    // Draws the image to fill the rectangle, by its caps when it has them.
    void drawFilling(QPainter& painter, const QRectF& target) const;

    Size size() const { return {float(pixmap_.width()), float(pixmap_.height())}; }
    const QPixmap& pixmap() const { return pixmap_; }
    QString name() const { return name_; }

private:
    QPixmap pixmap_;
    QString name_;
    int leftCap_ = 0;
    int topCap_ = 0;
};

}  // namespace ui
