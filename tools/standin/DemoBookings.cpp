#include "standin/DemoBookings.h"

#include <algorithm>

namespace standin {

std::shared_ptr<DemoBookings> DemoBookings::of(ServiceStandin& standin)
{
    return standin.shared<DemoBookings>([] { return std::make_shared<DemoBookings>(); });
}

const DemoBooking& DemoBookings::add(DemoBooking booking)
{
    booking.number = int(bookings_.size()) + 1;
    bookings_.append(booking);
    return bookings_.last();
}

bool DemoBookings::isTaken(const QString& dutyid) const
{
    return std::any_of(bookings_.begin(), bookings_.end(), [&](const DemoBooking& b) { return b.dutyid == dutyid; });
}

bool DemoBookings::timesOverlap(const QString& start1, const QString& end1, const QString& start2, const QString& end2)
{
    // "HH:mm" texts compare as times.
    return start1 < end2 && start2 < end1;
}

bool DemoBookings::busy(const std::function<bool(const DemoBooking&)>& whose, const QDate& day,
                        const QString& start, const QString& end, const QDate& today) const
{
    auto clashes = [&](const DemoBooking& b) {
        return whose(b) && b.date == day && timesOverlap(b.starttime, b.endtime, start, end);
    };
    if (std::any_of(bookings_.begin(), bookings_.end(), clashes))
        return true;
    const QList<DemoBooking>& standing = standingOn(today);
    return std::any_of(standing.begin(), standing.end(), clashes);
}

const QList<DemoBooking>& DemoBookings::standingOn(const QDate& today) const
{
    if (!standingDay_.isValid() || standingDay_ != today) {
        standingLessons_.clear();
        for (const Standing& source : standing_)
            standingLessons_ += source(today);
        standingDay_ = today;
    }
    return standingLessons_;
}

bool DemoBookings::coachBusy(const QString& coachid, const QDate& day, const QString& start, const QString& end,
                             const QDate& today) const
{
    return busy([&](const DemoBooking& b) { return b.coachid == coachid; }, day, start, end, today);
}

bool DemoBookings::learnerBusy(const QString& uid, const QDate& day, const QString& start, const QString& end,
                               const QDate& today) const
{
    return busy([&](const DemoBooking& b) { return b.uid == uid; }, day, start, end, today);
}

QList<DemoBooking> DemoBookings::ofLearner(const QString& uid) const
{
    QList<DemoBooking> found;
    for (auto it = bookings_.rbegin(); it != bookings_.rend(); ++it)
        if (it->uid == uid)
            found.append(*it);
    return found;
}

QList<DemoBooking> DemoBookings::ofCoach(const QString& coachid) const
{
    QList<DemoBooking> found;
    for (const DemoBooking& b : bookings_)
        if (b.coachid == coachid)
            found.append(b);
    return found;
}

}  // namespace standin
