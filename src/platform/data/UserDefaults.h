#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace ui {

// Flags, texts and numbers by key, kept in a file under the application's Library folder.
// A change reaches the file kWriteDelayMs after it is made (changes made meanwhile go out in
// the same write, through the scheduler), at synchronize() and when the store goes away, so a
// process that is killed loses at most its last moment's changes. The file is replaced whole
// (a kill during a write leaves the old file) and is readable by its owner only.
//
// A file that cannot be read whole (damaged, not a regular file, over kMaxFileSize) is set
// aside under a "damaged" name beside it (see StoredFile) and the store starts empty; it is
// never written over. Values that would not read back are not written.
class UserDefaults {
public:
    static UserDefaults& standard();
    // Forgets the in-memory store, so the next standard() reads the file again (a restart).
    static void resetStandard();

    bool boolForKey(const QString& key) const;
    void setBool(bool value, const QString& key);
    QString stringForKey(const QString& key) const;  // null text when absent or not a text
    void setString(const QString& value, const QString& key);
    qint64 integerForKey(const QString& key) const;
    void setInteger(qint64 value, const QString& key);
    QJsonValue objectForKey(const QString& key) const;  // Undefined when absent
    void setObject(const QJsonValue& value, const QString& key);
    void removeObjectForKey(const QString& key);
    // False when nothing was written (the file could not be written, the values would not
    // read back, or a damaged file could not be set aside and is left alone).
    bool synchronize();

    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
    static constexpr int kWriteDelayMs = 100;

    QString filePath() const;
    ~UserDefaults();

private:
    UserDefaults();
    void changed();
    QJsonObject values_;
    bool dirty_ = false;
    bool writable_ = true;
    quint64 writeTask_ = 0;
};

}  // namespace ui
