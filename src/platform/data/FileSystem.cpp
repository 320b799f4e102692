#include "platform/data/FileSystem.h"

#include "platform/data/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace ui {

namespace {
QString& overrideHome()
{
    static QString home;
    return home;
}

QString ensured(const QString& path)
{
    FileSystem::makePrivatePath(path);
    return path;
}
}  // namespace

bool FileSystem::makePrivatePath(const QString& path)
{
    const QString whole = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(whole).isDir())
        return true;
    // From the top down: every folder that is missing is made with the owner's rights alone.
    qsizetype at = 0;
    while (at >= 0) {
        at = whole.indexOf(QLatin1Char('/'), at + 1);
        const QString part = at < 0 ? whole : whole.left(at);
        if (::mkdir(QFile::encodeName(part).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(whole).isDir();
}

QString FileSystem::homeDirectory()
{
    if (!overrideHome().isEmpty())
        return ensured(overrideHome());
    const QString env = qEnvironmentVariable("APP_HOME");
    if (!env.isEmpty())
        return ensured(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    // One folder per application, named by the package's identifier.
    QString identifier = Bundle::main().infoDictionary().value(QStringLiteral("CFBundleIdentifier")).toString();
    if (identifier.isEmpty() || identifier.contains(QLatin1Char('/')) || identifier.startsWith(QLatin1Char('.')))
        identifier = QStringLiteral("application");
    return ensured(base + QLatin1Char('/') + identifier);
}

void FileSystem::setHomeDirectory(const QString& path)
{
    overrideHome() = path;
}

QString FileSystem::documentsDirectory()
{
    return ensured(homeDirectory() + QStringLiteral("/Documents"));
}

QString FileSystem::libraryDirectory()
{
    return ensured(homeDirectory() + QStringLiteral("/Library"));
}

QString FileSystem::cachesDirectory()
{
    return ensured(libraryDirectory() + QStringLiteral("/Caches"));
}

}  // namespace ui
