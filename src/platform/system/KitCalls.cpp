#include "platform/system/KitCalls.h"

#include <QCryptographicHash>

namespace ui {

namespace {
QList<KitCall>& calls()
{
    static QList<KitCall> list;
    return list;
}
}  // namespace

void KitCalls::record(const QString& kit, const QString& call, const QVariantMap& args)
{
    calls().append(KitCall{kit, call, args});
}

QList<KitCall> KitCalls::all()
{
    return calls();
}

QList<KitCall> KitCalls::of(const QString& kit)
{
    QList<KitCall> result;
    for (const KitCall& c : calls())
        if (c.kit == kit)
            result.append(c);
    return result;
}

QStringList KitCalls::names()
{
    QStringList result;
    for (const KitCall& c : calls())
        result.append(c.name());
    return result;
}

int KitCalls::count(const QString& kit, const QString& call)
{
    int n = 0;
    for (const KitCall& c : calls())
        if (c.kit == kit && c.call == call)
            ++n;
    return n;
}

void KitCalls::clear()
{
    calls().clear();
}

QString KitCalls::keyFingerprint(const QString& key)
{
    if (key.isEmpty())
        return QString();
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(12));
}

}  // namespace ui
