#include "platform/views/Image.h"

#include "platform/data/Bundle.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace ui {

namespace {
QPixmap loadFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        QSize size = renderer.defaultSize();
        if (size.isEmpty())
            size = QSize(64, 64);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return QPixmap::fromImage(image);
    }
    return QPixmap(path);
}
}  // namespace

Image Image::named(const QString& name)
{
    static QHash<QString, QPixmap> cache;
    if (name.isEmpty())
        return {};
    auto it = cache.find(name);
    if (it != cache.end())
        return Image(it.value(), name);
    QString base = name;
    QString type;
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("svg")) {
        base = name.left(name.size() - suffix.size() - 1);
        type = suffix;
    }
    const QStringList types = type.isEmpty() ? QStringList{"png", "jpg", "svg"} : QStringList{type};
    for (const QString& t : types) {
        const QString path = Bundle::main().pathForResource(base, t);
        if (path.isEmpty())
            continue;
        const QPixmap pixmap = loadFile(path);
        if (!pixmap.isNull()) {
            cache.insert(name, pixmap);
            return Image(pixmap, name);
        }
    }
    return {};
}

Image Image::stretchable(int leftCap, int topCap) const
{
    Image copy = *this;
    const Size sz = size();
    // A cap leaves at least the one stretched point.
    copy.leftCap_ = std::clamp(leftCap, 0, std::max(0, int(sz.width) - 1));
    copy.topCap_ = std::clamp(topCap, 0, std::max(0, int(sz.height) - 1));
    return copy;
}

namespace {
// The three bands of one direction, source and target: cap, the stretched middle, the
// other cap. Caps shrink in proportion when the target is shorter than both together.
struct Bands {
    double source[4];
    double target[4];
};

Bands bands(double sourceLength, int cap, double targetStart, double targetLength)
{
    Bands b{};
    if (cap <= 0) {
        // The whole image stretches in this direction: one band.
        b.source[0] = b.source[1] = b.source[2] = 0;
        b.source[3] = sourceLength;
        b.target[0] = b.target[1] = b.target[2] = targetStart;
        b.target[3] = targetStart + targetLength;
        return b;
    }
    const double first = cap;
    const double last = std::max(0.0, sourceLength - cap - 1);
    const double scale = first + last > targetLength ? targetLength / (first + last) : 1.0;
    b.source[0] = 0;
    b.source[1] = first;
    b.source[2] = sourceLength - last;
    b.source[3] = sourceLength;
    b.target[0] = targetStart;
    b.target[1] = targetStart + first * scale;
    b.target[2] = targetStart + targetLength - last * scale;
    b.target[3] = targetStart + targetLength;
    return b;
}
}  // namespace

void Image::drawFilling(QPainter& painter, const QRectF& target) const
{
    if (isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isStretchable()) {
        painter.drawPixmap(target, pixmap_, QRectF(QPointF(0, 0), QSizeF(pixmap_.size())));
        painter.restore();
        return;
    }
    const Size sz = size();
    const Bands h = bands(sz.width, leftCap_, target.left(), target.width());
    const Bands v = bands(sz.height, topCap_, target.top(), target.height());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF from(h.source[column], v.source[row], h.source[column + 1] - h.source[column],
                              v.source[row + 1] - v.source[row]);
            const QRectF to(h.target[column], v.target[row], h.target[column + 1] - h.target[column],
                            v.target[row + 1] - v.target[row]);
            if (from.isEmpty() || to.isEmpty())
                continue;
            painter.drawPixmap(to, pixmap_, from);
        }
    }
    painter.restore();
}

Image Image::fromFile(const QString& path)
{
    return Image(loadFile(path), QFileInfo(path).completeBaseName());
}

Image Image::fromData(const QByteArray& data)
{
    QPixmap pixmap;
    pixmap.loadFromData(data);
    return Image(pixmap);
}

}  // namespace ui
