#include "platform/system/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QStringList>
#include <mutex>

namespace ui {

namespace {

std::mutex& mutex()
{
    static std::mutex m;
    return m;
}

// Entry points already looked up (a null one too: a module that failed is not tried again).
QHash<QString, QFunctionPointer>& entries()
{
    static QHash<QString, QFunctionPointer> table;
    return table;
}

QStringList candidates(const QString& fileName)
{
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    paths << QDir(QStringLiteral(PLATFORM_MODULE_DIR)).filePath(fileName);
    paths.removeDuplicates();
    return paths;
}

QFunctionPointer load(const QString& fileName, const char* symbol)
{
    QString failures;
    for (const QString& path : candidates(fileName)) {
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary library(path);
        // Kept loaded: objects of the module may outlive every QLibrary handle.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            failures += QStringLiteral(" (") + library.errorString() + QLatin1Char(')');
            continue;
        }
        if (const QFunctionPointer function = library.resolve(symbol))
            return function;
        failures += QStringLiteral(" (") + path + QStringLiteral(" has no ") + QLatin1String(symbol) + QLatin1Char(')');
    }
    qWarning("module %s could not be loaded%s", qPrintable(fileName),
             failures.isEmpty() ? " (not found)" : qPrintable(failures));
    return nullptr;
}

}  // namespace

QFunctionPointer Module::entry(const QString& fileName, const char* symbol)
{
    std::lock_guard<std::mutex> lock(mutex());
    const QString key = fileName + QLatin1Char(':') + QLatin1String(symbol);
    const auto it = entries().constFind(key);
    if (it != entries().constEnd())
        return it.value();
    const QFunctionPointer function = load(fileName, symbol);
    entries().insert(key, function);
    return function;
}

}  // namespace ui
