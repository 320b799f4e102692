#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace ui {

// One call made on a local kit (analytics, push, notification permission, map kit, the
// application object's badge and URL opening).
struct KitCall {
    QString kit;   // "analytics", "push", "permission", "map", "application", ...
    QString call;  // the operation, e.g. "startWithAppkey"
    QVariantMap args;
    QString name() const { return kit + QLatin1Char('.') + call; }
};

// The calls the local kits received, in the order they were made, for the life of the
// process (tests read and clear it). Kit keys are never kept as they are: a kit records
// keyFingerprint(key) instead, so a dump of the record shows no key.
class KitCalls {
public:
    static void record(const QString& kit, const QString& call, const QVariantMap& args = {});
    static QList<KitCall> all();
    static QList<KitCall> of(const QString& kit);
    // "kit.call" of every call, oldest first.
    static QStringList names();
    static int count(const QString& kit, const QString& call);
    static void clear();

    // A short one-way fingerprint of a key ("" for an empty key).
    static QString keyFingerprint(const QString& key);
};

}  // namespace ui
