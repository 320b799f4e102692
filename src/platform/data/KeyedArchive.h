#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace ui {

// A keyed archive of one root object: the root's class name and its values by key.
//
// On disk it is a small versioned JSON document:
//   {"archive": "ui.keyed", "version": 1, "class": "<root class>", "values": {"<key>": ...}}
// Values are JSON values (texts, numbers, flags, null, arrays and objects as they are). A key
// encoded with an undefined value is not written, so it reads back as absent.
class KeyedArchiver {
public:
    explicit KeyedArchiver(const QString& rootClassName);

    void encodeObject(const QJsonValue& value, const QString& key);
    void encodeBool(bool value, const QString& key);  // stored as the number 1 or 0

    QString rootClassName() const { return className_; }
    QJsonObject values() const { return values_; }
    QByteArray encodedData() const;

    // Writes the archive to `path` atomically: a new file is written next to it and renamed
    // over the old one, so a reader sees either the old archive or the whole new one. Only an
    // archive that reads back as written is written: one over the size limit or with values
    // nested too deep to be read again is not. False when nothing was written (the old file is
    // then left as it was).
    bool writeToFile(const QString& path) const;
    // Whether the archive would read back with the same values (what writeToFile checks).
    bool readsBack() const;

private:
    QString className_;
    QJsonObject values_;
};

class KeyedUnarchiver {
public:
    // The archive in `data` when it is one of ours (right marker and version) whose root is
    // of class `rootClassName`; nothing for anything else (empty, truncated, foreign).
    static std::optional<KeyedUnarchiver> fromData(const QByteArray& data, const QString& rootClassName);
    // What fromFile found at the path.
    enum class FileState {
        Missing,     // no file
        Read,        // an archive of ours, read
        SetAside,    // something else: moved aside under a damaged-file name (StoredFile)
        LeftInPlace, // something else that could not be moved aside: leave it alone
    };
    // As fromData, reading the file at `path` when it is a regular file within the size limit.
    // Anything else that is there (damaged, truncated, foreign, a pipe, a device, a folder, too
    // big) is set aside, kept for the user, and gives nothing, as a missing file does.
    static std::optional<KeyedUnarchiver> fromFile(const QString& path, const QString& rootClassName,
                                                   FileState* state = nullptr);

    bool containsValueForKey(const QString& key) const { return values_.contains(key); }
    // The value stored under `key`; undefined when there is none.
    QJsonValue decodeObjectForKey(const QString& key) const;
    // A stored flag or number read as a flag; false when absent or of another kind.
    bool decodeBoolForKey(const QString& key) const;

    QString rootClassName() const { return className_; }

    static constexpr const char* kMarker = "ui.keyed";
    static constexpr int kVersion = 1;
    // The largest archive file written or read.
    static constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;

private:
    KeyedUnarchiver() = default;
    QString className_;
    QJsonObject values_;
};

}  // namespace ui
