#include "platform/data/Bundle.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace ui {

Bundle& Bundle::main()
{
    static Bundle bundle;
    return bundle;
}

Bundle::Bundle()
{
    QStringList roots;
    const QString extra = qEnvironmentVariable("APP_RESOURCES");
    if (!extra.isEmpty())
        roots << extra;
    roots_ = roots;
}

void Bundle::setSearchRoots(const QStringList& roots)
{
    roots_ = roots;
    indexed_ = false;
    files_.clear();
}

void Bundle::index() const
{
    if (indexed_)
        return;
    indexed_ = true;
    files_.clear();
    for (const QString& root : roots_) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString key = QFileInfo(path).fileName();
            if (!files_.contains(key))
                files_.insert(key, path);
        }
    }
}

QString Bundle::pathForResource(const QString& name, const QString& type) const
{
    if (name.isEmpty())
        return {};
    index();
    const QString key = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    return files_.value(key);
}

namespace {

QUrl folderURL(const QString& folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QUrl::fromLocalFile(path);
}

}  // namespace

QUrl Bundle::bundleURL() const
{
    if (roots_.isEmpty())
        return {};
    return folderURL(roots_.first());
}

QUrl Bundle::folderURLForResourcePath(const QString& path) const
{
    if (path.isEmpty())
        return {};
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& root : roots_) {
        const QString folder = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (file.startsWith(folder + QLatin1Char('/')))
            return folderURL(QFileInfo(file).absolutePath());
    }
    return {};
}

QJsonObject Bundle::infoDictionary() const
{
    QFile file(pathForResource(QStringLiteral("Info"), QStringLiteral("json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace ui
