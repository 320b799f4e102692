#include "platform/data/KeyedArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace ui {

namespace {
const QString kMarkerKey = QStringLiteral("archive");
const QString kVersionKey = QStringLiteral("version");
const QString kClassKey = QStringLiteral("class");
const QString kValuesKey = QStringLiteral("values");
}  // namespace

KeyedArchiver::KeyedArchiver(const QString& rootClassName) : className_(rootClassName) {}

void KeyedArchiver::encodeObject(const QJsonValue& value, const QString& key)
{
    if (value.isUndefined()) {
        values_.remove(key);
        return;
    }
    values_.insert(key, value);
}

void KeyedArchiver::encodeBool(bool value, const QString& key)
{
    values_.insert(key, value ? 1 : 0);
}

QByteArray KeyedArchiver::encodedData() const
{
    QJsonObject root;
    root.insert(kMarkerKey, QString::fromLatin1(KeyedUnarchiver::kMarker));
    root.insert(kVersionKey, KeyedUnarchiver::kVersion);
    root.insert(kClassKey, className_);
    root.insert(kValuesKey, values_);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool KeyedArchiver::writeToFile(const QString& path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = encodedData();
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<KeyedUnarchiver> KeyedUnarchiver::fromData(const QByteArray& data, const QString& rootClassName)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(kMarkerKey) != QJsonValue(QString::fromLatin1(kMarker)))
        return std::nullopt;
    if (root.value(kVersionKey) != QJsonValue(kVersion))
        return std::nullopt;
    if (root.value(kClassKey) != QJsonValue(rootClassName))
        return std::nullopt;
    const QJsonValue values = root.value(kValuesKey);
    if (!values.isObject())
        return std::nullopt;
    KeyedUnarchiver archive;
    archive.className_ = rootClassName;
    archive.values_ = values.toObject();
    return archive;
}

std::optional<KeyedUnarchiver> KeyedUnarchiver::fromFile(const QString& path, const QString& rootClassName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromData(file.readAll(), rootClassName);
}

QJsonValue KeyedUnarchiver::decodeObjectForKey(const QString& key) const
{
    const auto it = values_.constFind(key);
    return it == values_.constEnd() ? QJsonValue(QJsonValue::Undefined) : it.value();
}

bool KeyedUnarchiver::decodeBoolForKey(const QString& key) const
{
    const QJsonValue value = decodeObjectForKey(key);
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    return false;
}

}  // namespace ui
