#include "platform/system/DeviceIdentifier.h"
#include "platform/system/DeviceIdentifierPrivate.h"

#include "platform/data/FileSystem.h"
#include "platform/data/StoredFile.h"
#include "platform/system/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace ui {

namespace {
QString& cached()
{
    static QString identifier;
    return identifier;
}

// Counts the identifiers read in this process, so a store answer for an older one is dropped.
quint64& generation()
{
    static quint64 count = 0;
    return count;
}

std::function<void(const QString&)>& replacedHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

// The process's store when one is installed, else a store of our own on the system's
// credential service.
std::shared_ptr<SecretStore> store()
{
    if (std::shared_ptr<SecretStore> current = SecretStore::current())
        return current;
    static std::shared_ptr<SecretStore> own =
        std::make_shared<SystemSecretStore>(QString::fromLatin1(DeviceIdentifier::kSecretSchema));
    return own;
}

QString fallbackPath()
{
    return QDir(FileSystem::libraryDirectory()).filePath(QString::fromLatin1(DeviceIdentifier::kFallbackFileName));
}

bool isIdentifier(const QString& text)
{
    return !QUuid::fromString(text).isNull();
}

QString readFallback()
{
    // Only a small regular file is read: a pipe or a device in its place must not hold up or
    // flood the launch.
    const StoredFile::Contents contents = StoredFile::read(fallbackPath(), 1024);
    if (contents.state != StoredFile::State::Read)
        return QString();
    const QString text = QString::fromUtf8(contents.bytes).trimmed();
    return isIdentifier(text) ? text : QString();
}

void writeFallback(const QString& identifier)
{
    StoredFile::write(fallbackPath(), identifier.toUtf8());
}
}  // namespace

QString DeviceIdentifier::deviceIdentifier()
{
    if (!cached().isEmpty())
        return cached();

    QString identifier = readFallback();
    const bool fromFile = !identifier.isEmpty();
    if (!fromFile) {
        identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        writeFallback(identifier);
    }
    cached() = identifier;

    // The store, behind the launch: it keeps the identifier of an earlier install (the file
    // goes with the application, the store does not), and learns ours when it lacks one.
    const std::shared_ptr<SecretStore> secrets = store();
    const QString key = QString::fromLatin1(kSecretKey);
    const quint64 run = ++generation();
    secrets->lookUpSecret(key, nullptr, [secrets, key, identifier, fromFile, run](const QString& stored) {
        if (run != generation())
            return;
        if (isIdentifier(stored)) {
            if (stored == identifier || fromFile)
                return;
            cached() = stored;
            writeFallback(stored);
            if (replacedHandler())
                replacedHandler()(stored);
            return;
        }
        secrets->replaceSecret(identifier, key, nullptr, {});
    });
    return identifier;
}

void DeviceIdentifier::setReplacedHandler(std::function<void(const QString& identifier)> handler)
{
    replacedHandler() = std::move(handler);
}

void DeviceIdentifierPrivate::reset()
{
    cached().clear();
    ++generation();
}

}  // namespace ui
