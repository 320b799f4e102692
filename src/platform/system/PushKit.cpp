#include "platform/system/PushKit.h"

#include "platform/system/KitCalls.h"
#include "platform/system/Scheduler.h"

#include <QCryptographicHash>
#include <QObject>

namespace ui {

namespace {
// A decimal identifier of `digits` digits taken from a digest of the parts.
QString decimalId(const QByteArray& seed, int digits)
{
    const QByteArray digest = QCryptographicHash::hash(seed, QCryptographicHash::Sha256);
    QString text;
    for (int i = 0; text.size() < digits && i < digest.size(); ++i)
        text += QString::number(quint8(digest.at(i)) % 10);
    if (text.startsWith(QLatin1Char('0')))
        text[0] = QLatin1Char('1');
    return text;
}
}  // namespace

void LocalPushKit::registerChannel(const QVariantMap& launchOptions, const QString& apiKey, int pushMode,
                                   bool isDebug)
{
    KitCalls::record(QStringLiteral("push"), QStringLiteral("registerChannel"),
                     {{QStringLiteral("key"), KitCalls::keyFingerprint(apiKey)},
                      {QStringLiteral("pushMode"), pushMode},
                      {QStringLiteral("isDebug"), isDebug},
                      {QStringLiteral("launchOptions"), launchOptions}});
    registered_ = !apiKey.isEmpty();
    apiKey_ = apiKey;
}

void LocalPushKit::handleNotification(const QJsonObject& userInfo)
{
    KitCalls::record(QStringLiteral("push"), QStringLiteral("handleNotification"),
                     {{QStringLiteral("userInfo"), userInfo.toVariantMap()}});
    handled_.append(userInfo);
}

void LocalPushKit::registerDeviceToken(const QByteArray& deviceToken)
{
    KitCalls::record(QStringLiteral("push"), QStringLiteral("registerDeviceToken"),
                     {{QStringLiteral("token"), QString::fromLatin1(deviceToken.toHex())}});
    deviceToken_ = deviceToken;
}

void LocalPushKit::setDelegate(PushKitDelegate* delegate)
{
    KitCalls::record(QStringLiteral("push"), QStringLiteral("setDelegate"));
    delegate_ = delegate;
}

QJsonObject LocalPushKit::bindResponse(const QString& apiKey, const QByteArray& deviceToken)
{
    if (apiKey.isEmpty() || deviceToken.isEmpty())
        return {{QStringLiteral("error_code"), kErrorNotRegistered}};
    const QByteArray app = "app:" + apiKey.toUtf8();
    const QByteArray channel = "channel:" + apiKey.toUtf8() + ':' + deviceToken;
    const QByteArray user = "user:" + deviceToken;
    return {{QStringLiteral("app_id"), decimalId(app, 7)},
            {QStringLiteral("channel_id"), decimalId(channel, 19)},
            {QStringLiteral("user_id"), decimalId(user, 18)},
            {QStringLiteral("request_id"), decimalId(channel + user, 9)},
            {QStringLiteral("error_code"), 0}};
}

void LocalPushKit::bindChannel()
{
    KitCalls::record(QStringLiteral("push"), QStringLiteral("bindChannel"));
    const QJsonObject response = bindResponse(registered_ ? apiKey_ : QString(), deviceToken_);
    // The answer comes a moment later, as from the service; a delegate that went away in
    // between hears nothing.
    const WeakRef<PushKitDelegate> target = delegate_;
    after(0, [target, response] {
        if (PushKitDelegate* d = target)
            d->onMethod(QString::fromLatin1(kMethodBind), response);
    });
}

}  // namespace ui
