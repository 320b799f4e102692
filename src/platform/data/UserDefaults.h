#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace ui {

// Flags, texts and numbers by key, kept in a file under the application's Library folder.
// Changes are written out by synchronize() and when the store goes away.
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
    bool synchronize();

    QString filePath() const;
    ~UserDefaults();

private:
    UserDefaults();
    QJsonObject values_;
    bool dirty_ = false;
};

}  // namespace ui
