#include "platform/data/Bundle.h"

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

QJsonObject Bundle::infoDictionary() const
{
    QFile file(pathForResource(QStringLiteral("Info"), QStringLiteral("json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace ui
