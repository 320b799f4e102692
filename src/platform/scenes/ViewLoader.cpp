#include "platform/scenes/ViewLoader.h"

#include "platform/data/Bundle.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/StyleSheet.h"
#include "platform/navigation/ViewController.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QFileInfo>
#include <QHash>

namespace ui {

namespace {

QString& lastErrorText()
{
    static QString text;
    return text;
}

QHash<QString, std::shared_ptr<const SceneFile>>& files()
{
    static QHash<QString, std::shared_ptr<const SceneFile>> cache;  // by path
    return cache;
}

void report(const QString& message)
{
    lastErrorText() = message;
    qWarning().noquote() << message;
}

std::shared_ptr<const SceneFile> fileAtPath(const QString& path)
{
    if (auto known = files().value(path))
        return known;
    QString error;
    auto file = SceneFile::load(path, SceneFile::Kind::View, &error);
    if (!file) {
        report(error);
        return nullptr;
    }
    files().insert(path, file);
    return file;
}

}  // namespace

QString ViewLoader::lastError()
{
    return lastErrorText();
}

QString ViewLoader::pathForName(const QString& name)
{
    const QString fileName = name + QStringLiteral(".view");
    for (const QString& root : Bundle::main().searchRoots()) {
        const QString path = QDir(root).filePath(QStringLiteral("views/") + fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return Bundle::main().pathForResource(name, QStringLiteral("view"));
}

std::shared_ptr<const SceneFile> ViewLoader::file(const QString& name)
{
    lastErrorText().clear();
    const QString path = pathForName(name);
    if (path.isEmpty()) {
        report(QStringLiteral("view file %1.view not found: no views/%1.view under %2")
                   .arg(name, Bundle::main().searchRoots().join(QStringLiteral(", "))));
        return nullptr;
    }
    return fileAtPath(path);
}

View* ViewLoader::load(const QString& name, OutletOwner* owner)
{
    const auto f = file(name);
    return f ? f->instantiate(owner, nullptr) : nullptr;
}

View* ViewLoader::loadFile(const QString& path, OutletOwner* owner)
{
    lastErrorText().clear();
    const auto f = fileAtPath(path);
    return f ? f->instantiate(owner, nullptr) : nullptr;
}

QStringList ViewLoader::check()
{
    QStringList problems;
    if (!StyleSheet::mainError().isEmpty())
        problems << StyleSheet::mainError();
    QSet<QString> seen;
    for (const QString& root : Bundle::main().searchRoots()) {
        QDirIterator it(QDir(root).filePath(QStringLiteral("views")), {QStringLiteral("*.view")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QFileInfo(path).completeBaseName();
            if (seen.contains(name))
                continue;  // the first root wins, as for loading
            seen.insert(name);
            if (!fileAtPath(path))
                problems << lastErrorText();
        }
    }
    lastErrorText().clear();
    return problems;
}

void ViewLoader::clearCache()
{
    files().clear();
}

}  // namespace ui
