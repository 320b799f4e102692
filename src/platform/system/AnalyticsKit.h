#pragma once
#include "platform/system/SharedInstance.h"

#include <QString>
#include <memory>

namespace ui {

class LocalAnalyticsKit;

// The usage-analytics kit: started once at launch with the application key, a report
// policy and a channel name. The application relies on nothing it answers.
class AnalyticsKit : public SharedInstance<AnalyticsKit, LocalAnalyticsKit> {
public:
    virtual ~AnalyticsKit() = default;

    virtual void startWithAppkey(const QString& appKey, int reportPolicy, const QString& channelId) = 0;
    virtual bool isStarted() const = 0;
};

// Keeps the start settings in memory and records the call (KitCalls "analytics"); nothing
// leaves the machine.
class LocalAnalyticsKit : public AnalyticsKit {
public:
    void startWithAppkey(const QString& appKey, int reportPolicy, const QString& channelId) override;
    bool isStarted() const override { return started_; }
    int reportPolicy() const { return reportPolicy_; }
    QString channelId() const { return channelId_; }

private:
    bool started_ = false;
    int reportPolicy_ = 0;
    QString channelId_;
};

}  // namespace ui
