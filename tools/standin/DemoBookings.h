#pragma once
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace standin {

// One class booked while the stand-in runs ("KRQM3040"), with what the lists that show it
// read: the learner's waiting and recent bookings, the coach's waiting lessons.
struct DemoBooking {
    QString uid;     // the learner
    QString dutyid;  // the class
    QString coachid, coachname, coachmobile;
    QString schoolcode, schoolname;
    QDate date;
    QString starttime, endtime;  // "HH:mm"
    QString subject, price;
    QString typeId, typeName;  // the training type the timetable was opened with
    int number = 0;            // 1 for the first booking of the run, and so on
};

// The bookings of the run, one store for every demo answer that lists or offers classes: a
// class booked once is taken for everybody.
class DemoBookings {
public:
    // The store of this stand-in (made on first use).
    static std::shared_ptr<DemoBookings> of(ServiceStandin& standin);

    // Keeps the booking and gives it its number.
    const DemoBooking& add(DemoBooking booking);
    bool isTaken(const QString& dutyid) const;

    // Lessons the demo files hold as booked already (the demo learner's waiting bookings, the
    // demo coach's lessons to come with his other learners), dated from the stand-in's today.
    using Standing = std::function<QList<DemoBooking>(const QDate& today)>;
    void addStanding(Standing source)
    {
        standing_.append(std::move(source));
        standingDay_ = QDate();
    }
    // A booking of the run or a standing one of the coach on that day overlaps the times (at
    // least one minute in common): the coach is busy then.
    bool coachBusy(const QString& coachid, const QDate& day, const QString& start, const QString& end,
                   const QDate& today) const;
    // The same for the learner: he has a class then.
    bool learnerBusy(const QString& uid, const QDate& day, const QString& start, const QString& end,
                     const QDate& today) const;
    // The learner's bookings, newest first.
    QList<DemoBooking> ofLearner(const QString& uid) const;
    // The bookings of the coach's classes, in the order they were made.
    QList<DemoBooking> ofCoach(const QString& coachid) const;

    // Times "HH:mm" on the same day overlap.
    static bool timesOverlap(const QString& start1, const QString& end1, const QString& start2, const QString& end2);

private:
    // A booking of the run or a standing one that `whose` picks overlaps the times that day.
    bool busy(const std::function<bool(const DemoBooking&)>& whose, const QDate& day, const QString& start,
              const QString& end, const QDate& today) const;

    // The standing lessons of `today`, made once a day: they follow from the demo files and
    // the date alone, and a timetable asks for them once for each of its classes.
    const QList<DemoBooking>& standingOn(const QDate& today) const;

    QList<DemoBooking> bookings_;
    QList<Standing> standing_;
    mutable QDate standingDay_;
    mutable QList<DemoBooking> standingLessons_;
};

}  // namespace standin
