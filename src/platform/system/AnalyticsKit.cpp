#include "platform/system/AnalyticsKit.h"

#include "platform/system/KitCalls.h"

namespace ui {

void LocalAnalyticsKit::startWithAppkey(const QString& appKey, int reportPolicy, const QString& channelId)
{
    KitCalls::record(QStringLiteral("analytics"), QStringLiteral("startWithAppkey"),
                     {{QStringLiteral("key"), KitCalls::keyFingerprint(appKey)},
                      {QStringLiteral("reportPolicy"), reportPolicy},
                      {QStringLiteral("channelId"), channelId}});
    started_ = !appKey.isEmpty();
    reportPolicy_ = reportPolicy;
    channelId_ = channelId;
}

}  // namespace ui
