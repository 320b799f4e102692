/*
 * Resolves and creates the application's writable directory tree. The home root comes from, in
 * order, a value set through setHomeDirectory, the APP_HOME environment variable, or a
 * drivingschool folder under the platform's generic data location (falling back to
 * ~/.local/share). Documents, Library and Library/Caches hang off that root, and each getter
 * creates its directory before returning the path.
 */
#include "platform/FileSystem.h"

#include <QDir>
#include <QStandardPaths>

namespace ui {

namespace {
// Function-local static, so it starts empty; an empty value means no override and homeDirectory
// falls through to the environment.
QString& overrideHome()
{
    static QString home;
    return home;
}

// mkpath also succeeds when the path already exists; its result is ignored, so the path is
// returned even if creation failed.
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
    return ensured(base + QStringLiteral("/drivingschool"));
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
