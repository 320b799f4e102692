#include "platform/views/Image.h"

#include "platform/data/Bundle.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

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
