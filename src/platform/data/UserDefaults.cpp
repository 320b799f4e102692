#include "platform/data/UserDefaults.h"

#include "platform/data/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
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
    QFile file(filePath());
    if (file.open(QIODevice::ReadOnly))
        values_ = QJsonDocument::fromJson(file.readAll()).object();
}

UserDefaults::~UserDefaults()
{
    if (dirty_)
        synchronize();
}

QString UserDefaults::filePath() const
{
    const QString dir = FileSystem::libraryDirectory() + QStringLiteral("/Preferences");
    QDir().mkpath(dir);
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
    values_.insert(key, value);
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    values_.remove(key);
    dirty_ = true;
}

bool UserDefaults::synchronize()
{
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(values_).toJson(QJsonDocument::Indented));
    if (!file.commit())
        return false;
    dirty_ = false;
    return true;
}

}  // namespace ui
