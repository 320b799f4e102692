#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace ui {

struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

// In-process notices by name, delivered synchronously on the posting thread. An observer
// is removed with its owner.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    static NotificationCenter& defaultCenter();

    void addObserver(QObject* owner, const QString& name, Handler handler);
    void removeObserver(QObject* owner, const QString& name = QString());
    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    int observerCount(const QString& name) const;

private:
    struct Entry {
        quint64 id;
        QPointer<QObject> owner;
        QString name;
        Handler handler;
    };
    std::vector<Entry> entries_;
    quint64 next_ = 1;
};

}  // namespace ui
