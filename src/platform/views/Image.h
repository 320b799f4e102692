#pragma once
#include "platform/views/Geometry.h"

#include <QPixmap>
#include <QString>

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
    Size size() const { return {float(pixmap_.width()), float(pixmap_.height())}; }
    const QPixmap& pixmap() const { return pixmap_; }
    QString name() const { return name_; }

private:
    QPixmap pixmap_;
    QString name_;
};

}  // namespace ui
