#include "platform/data/UserDefaults.h"

#include "platform/data/FileSystem.h"
#include "platform/data/StoredFile.h"
#include "platform/system/Scheduler.h"

#include <QJsonDocument>
#include <memory>

namespace ui {

namespace {
std::unique_ptr<UserDefaults>& slot()
{
    static std::unique_ptr<UserDefaults> store;
    return store;
}
}  // namespace

UserDefaults& UserDefaults::standard()
{
    if (!slot())
        slot().reset(new UserDefaults());
    return *slot();
}

void UserDefaults::resetStandard()
{
    slot().reset();
}

UserDefaults::UserDefaults()
{
    const QString path = filePath();
    const StoredFile::Contents contents = StoredFile::read(path, kMaxFileSize);
    if (contents.state == StoredFile::State::Missing)
        return;
    if (contents.state == StoredFile::State::Read) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(contents.bytes, &error);
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            values_ = document.object();
            return;
        }
    }
    // A damaged file is kept for the user and the store starts empty, as on a first launch.
    // A JSON text cut short or garbled cannot be trusted in part, so nothing of it is used.
    const QString keptAs = StoredFile::setAside(path);
    if (keptAs.isEmpty()) {
        // It could not be moved: it is not written over either.
        qWarning("UserDefaults: %s is damaged and could not be set aside; changes stay in memory",
                 qPrintable(path));
        writable_ = false;
    } else {
        qWarning("UserDefaults: %s was damaged and is kept as %s", qPrintable(path), qPrintable(keptAs));
    }
}

UserDefaults::~UserDefaults()
{
    if (dirty_)
        synchronize();
}

QString UserDefaults::filePath() const
{
    const QString dir = FileSystem::libraryDirectory() + QStringLiteral("/Preferences");
    FileSystem::makePrivatePath(dir);
    return dir + QStringLiteral("/defaults.json");
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QJsonValue v = values_.value(key);
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("yes") || s == QLatin1String("true") || s.toInt() != 0;
    }
    return false;
}

void UserDefaults::setBool(bool value, const QString& key)
{
    setObject(value, key);
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QJsonValue v = values_.value(key);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    return QString();
}

void UserDefaults::setString(const QString& value, const QString& key)
{
    if (value.isNull())
        removeObjectForKey(key);
    else
        setObject(value, key);
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    const QJsonValue v = values_.value(key);
    if (v.isDouble())
        return qint64(v.toDouble());
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    if (v.isString())
        return v.toString().toLongLong();
    return 0;
}

void UserDefaults::setInteger(qint64 value, const QString& key)
{
    setObject(double(value), key);
}

QJsonValue UserDefaults::objectForKey(const QString& key) const
{
    return values_.contains(key) ? values_.value(key) : QJsonValue(QJsonValue::Undefined);
}

void UserDefaults::setObject(const QJsonValue& value, const QString& key)
{
    if (value.isUndefined() || value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    const auto it = values_.constFind(key);
    if (it != values_.constEnd() && it.value() == value)
        return;
    values_.insert(key, value);
    changed();
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    if (!values_.contains(key))
        return;
    values_.remove(key);
    changed();
}

void UserDefaults::changed()
{
    dirty_ = true;
    if (!writable_)
        return;
    Scheduler& scheduler = Scheduler::instance();
    if (writeTask_ && scheduler.isScheduled(writeTask_))
        return;
    // The write goes to whichever store is current when it falls due: the scheduler may
    // outlive this one, and this one never speaks to the scheduler once the process ends.
    writeTask_ = scheduler.schedule(kWriteDelayMs, [] {
        if (slot() && slot()->dirty_)
            slot()->synchronize();
    });
}

bool UserDefaults::synchronize()
{
    if (!writable_)
        return false;
    const QByteArray data = QJsonDocument(values_).toJson(QJsonDocument::Indented);
    // Only what the next launch can read back is written (a value nested too deep cannot be).
    if (data.size() > kMaxFileSize || QJsonDocument::fromJson(data).object() != values_)
        return false;
    if (!StoredFile::write(filePath(), data))
        return false;
    dirty_ = false;
    return true;
}

}  // namespace ui
