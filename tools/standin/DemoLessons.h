#pragma once
#include "standin/DemoBookings.h"
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <memory>

namespace standin {

// The lessons of every demo school: the two schools of demo/lessons.json as the file has
// them, every other school of the demo school table (demo/schools.json) made from its record
// (training types, five to eight coaches with their pictures, descriptions and comments, the
// same for the same school every time). The lesson requests answered from them:
//   - "KRQM3015": the training types of the school sent and the learner's recent bookings:
//     his bookings of this run (newest first, one per coach and school), then, for the demo
//     learner, the file's;
//   - "KRQM3020": the coaches of the school sent who teach the subject sent, of the sex sent
//     (any when empty), with at least the teaching years and the stars sent;
//   - "KRQM3025": the coach sent ("coachid", looked up in every school) with his description
//     and the learners' comments;
//   - "KRQM3035": the coach sent with his classes still free: of 1 to 4 a day on each day from
//     the stand-in's today to the class calendar's last day (the Saturday of the week after
//     next) and on the day after it, with an evening class more tomorrow, at the coach's price,
//     each work date naming the subject sent (else the coach's first subject). One record per
//     date, the dates in order, a date's classes in time order. A class that has begun (by the
//     stand-in's clock), a class booked by anyone, or one at a time the coach has another
//     lesson, is left out (a class carries no field that could mark it taken), and so is a day
//     left without classes;
//   - "KRQM3040": books a free class that "KRQM3035" offers ("dutyid") into the run's bookings
//     (DemoBookings); a class that has begun is refused with "该课时已开始", a taken class with
//     "该课时已被预约", a class at a time the learner has another one with "该时段已有预约",
//     an unknown one with "课时不存在".
// "${ROOT}" in a record stands for the stand-in's address.
class DemoLessons {
public:
    static inline const QString kTaken = QStringLiteral("该课时已被预约");
    static inline const QString kUnknownClass = QStringLiteral("课时不存在");
    static inline const QString kBegun = QStringLiteral("该课时已开始");
    static inline const QString kLearnerBusy = QStringLiteral("该时段已有预约");

    DemoLessons(const QJsonObject& data, const QJsonArray& schools,
                std::shared_ptr<DemoBookings> bookings = std::make_shared<DemoBookings>());
    // The file's content; an empty object when it cannot be read.
    static QJsonObject load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/lessons.json"));
    // Installs the five handlers on the stand-in, over the stand-in's bookings.
    static void install(ServiceStandin& standin, const QJsonObject& data = load());

    // The lessons of every school of `schools`: {"schoolcode", "schoolname", "traintypes",
    // "coaches"}, the file's record for a school it holds, else one made from the school's
    // record.
    static QJsonArray schoolLessons(const QJsonObject& data, const QJsonArray& schools);
    // The lessons of one school record: the file's when it holds the school, else made.
    static QJsonObject lessonsOf(const QJsonObject& data, const QJsonObject& school);
    // The lessons made for one school record.
    static QJsonObject madeLessons(const QJsonObject& school);

    Reply trainTypes(const Request& request) const;
    Reply coaches(const Request& request) const;
    Reply teacherDetail(const Request& request) const;
    Reply timetable(const Request& request, const QDateTime& now);
    Reply book(const Request& request, const QDateTime& now);

    // The classes of one coach on one day (the same every time for that coach and day).
    QJsonArray dutiesOf(const QJsonObject& coach, const QDate& day) const;
    // Every work date of "KRQM3035" for the coach seen from `today`, each naming `subject`,
    // taken and begun classes included.
    QJsonArray workdatesOf(const QJsonObject& coach, const QString& subject, const QDate& today) const;
    // A class of that day starting at `starttime` ("HH:mm") has begun at `now`.
    static bool hasBegun(const QDate& day, const QString& starttime, const QDateTime& now);
    // The last day of the class calendar opened on `today`: the Saturday of the week after next.
    static QDate calendarEnd(const QDate& today);
    // The coach with this id, or an empty object.
    QJsonObject coach(const QString& coachid) const;
    // The lessons record of the school with this code, or an empty object.
    QJsonObject school(const QString& schoolcode) const;

private:
    QJsonObject data_;
    QHash<QString, QJsonObject> schools_;       // by school code
    QHash<QString, QString> coachSchool_;        // coach id -> school code
    std::shared_ptr<DemoBookings> bookings_;
    // What the learner last opened a coach's timetable with ("uid\ncoachid"): subject, type.
    QHash<QString, QPair<QString, QString>> opened_;
};

}  // namespace standin
