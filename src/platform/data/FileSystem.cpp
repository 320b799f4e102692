#include "platform/data/FileSystem.h"

#include "platform/data/Bundle.h"

#include <QDir>
#include <QStandardPaths>

namespace ui {

namespace {
QString& overrideHome()
{
    static QString home;
    return home;
}

QString ensured(const QString& path)
{
    QDir().mkpath(path);
    return path;
}
}  // namespace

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
