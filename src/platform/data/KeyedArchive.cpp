#include "platform/data/KeyedArchive.h"

#include "platform/data/FileSystem.h"
#include "platform/data/StoredFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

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

namespace {
bool readsBackFrom(const QByteArray& data, const QString& className, const QJsonObject& values)
{
    if (data.size() > KeyedUnarchiver::kMaxFileSize)
        return false;
    const auto archive = KeyedUnarchiver::fromData(data, className);
    if (!archive)
        return false;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (archive->decodeObjectForKey(it.key()) != it.value())
            return false;
    }
    return true;
}
}  // namespace

bool KeyedArchiver::readsBack() const
{
    return readsBackFrom(encodedData(), className_, values_);
}

bool KeyedArchiver::writeToFile(const QString& path) const
{
    const QByteArray data = encodedData();
    if (!readsBackFrom(data, className_, values_))
        return false;
    return FileSystem::makePrivatePath(QFileInfo(path).absolutePath()) && StoredFile::write(path, data);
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

std::optional<KeyedUnarchiver> KeyedUnarchiver::fromFile(const QString& path, const QString& rootClassName,
                                                         FileState* state)
{
    FileState found = FileState::Missing;
    std::optional<KeyedUnarchiver> archive;
    const StoredFile::Contents contents = StoredFile::read(path, kMaxFileSize);
    if (contents.state == StoredFile::State::Read)
        archive = fromData(contents.bytes, rootClassName);
    if (archive) {
        found = FileState::Read;
    } else if (contents.state != StoredFile::State::Missing) {
        const QString keptAs = StoredFile::setAside(path);
        if (keptAs.isEmpty()) {
            qWarning("KeyedUnarchiver: %s is not a readable archive and could not be set aside", qPrintable(path));
            found = FileState::LeftInPlace;
        } else {
            qWarning("KeyedUnarchiver: %s was not a readable archive and is kept as %s", qPrintable(path),
                     qPrintable(keptAs));
            found = FileState::SetAside;
        }
    }
    if (state)
        *state = found;
    return archive;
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
