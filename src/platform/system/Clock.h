#pragma once
#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace ui {

// The wall clock: the moment on the scheduler's clock (Scheduler::now(), the one clock of
// the application) seen in the phone's local time zone. Tests put the manual clock at a
// moment with setNow() and choose the zone with setTimeZone(); advancing the manual clock
// moves the wall clock with it.
class Clock {
public:
    // The current moment, in the local time zone.
    static QDateTime now();
    // The local date of the current moment (Gregorian).
    static QDate today();

    // The phone's local time zone: the system's unless a test set another.
    static QTimeZone timeZone();
    static void setTimeZone(const QTimeZone& zone);
    // Back to the system's time zone.
    static void resetTimeZone();

    // Manual clock only (tests): puts the clock at the moment (see Scheduler::setNow).
    static void setNow(const QDateTime& moment);
};

}  // namespace ui
