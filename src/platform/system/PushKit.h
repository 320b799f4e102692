#pragma once
#include "platform/system/SharedInstance.h"
#include "platform/system/WeakRef.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace ui {

// Answers of the push kit: the method that was asked for ("bind") and its response
// dictionary ("app_id", "user_id", "channel_id", "error_code", "request_id").
class PushKitDelegate {
public:
    virtual ~PushKitDelegate() = default;
    virtual void onMethod(const QString& method, const QJsonObject& response) = 0;
};

class LocalPushKit;

// The push-notification kit: registration with the launch options and an API key, the
// device token, the channel binding (answered through the delegate) and hand-over of the
// notifications the application receives.
class PushKit : public SharedInstance<PushKit, LocalPushKit> {
public:
    virtual ~PushKit() = default;

    virtual void registerChannel(const QVariantMap& launchOptions, const QString& apiKey, int pushMode,
                                 bool isDebug) = 0;
    virtual void handleNotification(const QJsonObject& userInfo) = 0;
    virtual void registerDeviceToken(const QByteArray& deviceToken) = 0;
    virtual void setDelegate(PushKitDelegate* delegate) = 0;
    virtual void bindChannel() = 0;

    static constexpr const char* kMethodBind = "bind";
};

// Plays the push service on the machine. Binding answers a moment later (on the
// scheduler) with identifiers derived from the API key and the device token, so they stay
// the same for the same device; binding without a registration or a device token answers
// an error code and no identifiers. Every call is recorded (KitCalls "push"); the API key
// only as its fingerprint.
class LocalPushKit : public PushKit {
public:
    void registerChannel(const QVariantMap& launchOptions, const QString& apiKey, int pushMode,
                         bool isDebug) override;
    void handleNotification(const QJsonObject& userInfo) override;
    void registerDeviceToken(const QByteArray& deviceToken) override;
    void setDelegate(PushKitDelegate* delegate) override;
    void bindChannel() override;

    bool isRegistered() const { return registered_; }
    QByteArray deviceToken() const { return deviceToken_; }
    QList<QJsonObject> handledNotifications() const { return handled_; }
    PushKitDelegate* delegate() const { return delegate_; }

    // The identifiers a bind answers for this key and token (empty when either is missing).
    static QJsonObject bindResponse(const QString& apiKey, const QByteArray& deviceToken);

    static constexpr int kErrorNotRegistered = 30600;

private:
    bool registered_ = false;
    QString apiKey_;
    QByteArray deviceToken_;
    QList<QJsonObject> handled_;
    WeakRef<PushKitDelegate> delegate_;
};

}  // namespace ui
