#pragma once
#include "standin/DemoBookings.h"
#include "standin/DemoHistory.h"
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

namespace standin {

// The demo coach "jiaolian01" of 成都蜀风驾校 (demo/coach.json) and the coach's requests
// answered for him:
//   - "KRQM1025": "jiaolian01" signs in as the coach ("app02_nm"); every other "uid" gets the
//     demo learner of the fixture KRQM1025.json;
//   - "KRQM405" / "KRQM4010": his lessons to come (from tomorrow) and done (over the past
//     weeks), at the hours of his timetable: the demo learner's bookings with him
//     (demo/history.json, DemoHistory) and lessons with his other learners around them, 25 to
//     come and 30 done, with the classes booked with him while the stand-in runs
//     (DemoBookings) among those to come; soonest first and latest first, in pages of 10 by
//     "page" from 1 (a page outside gives an empty list; another "uid" has none);
//   - "KRQM4015": his done lessons between "starttime" and "endtime" (both included,
//     "yyyy-MM-dd") summed per learner and in total; a period without any (a start after
//     the end too) gives an empty "datas";
//   - "KRQM4020": one learner's ("studentuid") done lessons in the period, latest first; a
//     learner who is not his is refused with "无权查看该学员的培训记录".
// Dates count from the stand-in's today (ServiceStandin::today) at each request.
class DemoCoach {
public:
    static constexpr int kPageSize = 10;
    // His lessons to come and done, with the demo learner and with his other learners.
    static constexpr int kWaiting = 25;
    static constexpr int kDone = 30;
    static inline const QString kUid = QStringLiteral("jiaolian01");
    static inline const QString kRefusal = QStringLiteral("无权查看该学员的培训记录");

    // `history` is the demo learner's bookings (DemoHistory::load()).
    DemoCoach(const QJsonObject& data, const QJsonObject& history,
              std::shared_ptr<const DemoBookings> bookings = std::make_shared<DemoBookings>());
    // The file's content; an empty object when it cannot be read.
    static QJsonObject load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/coach.json"));
    // Installs the five handlers on the stand-in, over the stand-in's bookings; his lessons to
    // come with his other learners keep them and him busy at their times.
    static void install(ServiceStandin& standin, const QJsonObject& data = load(),
                        const QJsonObject& history = DemoHistory::load());

    Reply signIn(const Request& request, const ServiceStandin& standin) const;
    Reply waiting(const Request& request, const QDate& today) const;
    Reply done(const Request& request, const QDate& today) const;
    Reply history(const Request& request, const QDate& today) const;
    Reply learnerHistory(const Request& request, const QDate& today) const;

    // The bookings in the form both lists send: "date", "starttime", "endtime",
    // "studentname", "studentmobile", "subject", and, for done lessons, "studentuid",
    // "traintime" (minutes), "trainmile" (metres), "trainfee".
    QJsonArray waitingLessons(const QDate& today) const;
    QJsonArray doneLessons(const QDate& today) const;
    // His coach id in the demo lessons.
    QString coachid() const;
    // His lessons to come with his other learners as the bookings they are.
    QList<DemoBooking> standingBookings(const QDate& today) const;

private:
    // A lesson record of the learner on that day in the timetable's `slot`; `index` varies
    // the distance driven.
    QJsonObject lesson(const QJsonObject& learner, int index, const QDate& day, const QJsonArray& slot) const;
    // The demo learner's lessons with him, to come or done, as lesson records.
    QList<QJsonObject> demoLearnerLessons(bool past, const QDate& today) const;
    // `count` lessons with his other learners, taking in turn the day `dayAt` and the slot
    // `slotAt` give for 0, 1, 2, ... and leaving out those at a time of the lessons `around`.
    QList<QJsonObject> madeLessons(int count, const std::function<QDate(int)>& dayAt,
                                   const std::function<int(int)>& slotAt, const QList<QJsonObject>& around) const;
    // His lessons to come with his other learners.
    QList<QJsonObject> madeWaitingLessons(const QDate& today) const;
    bool isCoach(const Request& request) const;

    QJsonObject data_;
    QJsonObject history_;
    QJsonArray learners_;
    QJsonArray slots_;
    std::shared_ptr<const DemoBookings> bookings_;
};

}  // namespace standin
