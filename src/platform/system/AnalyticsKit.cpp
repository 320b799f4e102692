#include "platform/system/AnalyticsKit.h"

#include "platform/system/KitCalls.h"

namespace ui {

namespace {
std::unique_ptr<AnalyticsKit>& slot()
{
    static std::unique_ptr<AnalyticsKit> kit;
    return kit;
}
}  // namespace

AnalyticsKit& AnalyticsKit::shared()
{
    if (!slot())
        slot() = std::make_unique<LocalAnalyticsKit>();
    return *slot();
}

void AnalyticsKit::setShared(std::unique_ptr<AnalyticsKit> kit)
{
    slot() = std::move(kit);
}

void AnalyticsKit::resetShared()
{
    slot() = std::make_unique<LocalAnalyticsKit>();
}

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
