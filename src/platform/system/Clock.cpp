#include "platform/system/Clock.h"

#include "platform/system/Scheduler.h"

#include <optional>

namespace ui {

namespace {
std::optional<QTimeZone>& zoneSlot()
{
    static std::optional<QTimeZone> zone;
    return zone;
}
}  // namespace

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(Scheduler::instance().now(), timeZone());
}

QDate Clock::today()
{
    return now().date();
}

QTimeZone Clock::timeZone()
{
    const std::optional<QTimeZone>& zone = zoneSlot();
    return zone ? *zone : QTimeZone::systemTimeZone();
}

void Clock::setTimeZone(const QTimeZone& zone)
{
    if (!zone.isValid()) {
        qWarning("Clock::setTimeZone: not a valid time zone; the system's stays");
        zoneSlot().reset();
        return;
    }
    zoneSlot() = zone;
}

void Clock::resetTimeZone()
{
    zoneSlot().reset();
}

void Clock::setNow(const QDateTime& moment)
{
    Scheduler::instance().setNow(moment.toMSecsSinceEpoch());
}

}  // namespace ui
