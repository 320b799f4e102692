#pragma once
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <memory>

namespace standin {

// The demo lessons (demo/lessons.json) of two 成都 demo schools and the lesson requests
// answered from them:
//   - "KRQM3015": the training types of the school sent and the demo learner's recent
//     bookings (every booking of the file, each naming its own school);
//   - "KRQM3020": the coaches of the school sent who teach the subject sent, of the sex sent
//     (any when empty), with at least the teaching years and the stars sent;
//   - "KRQM3025": the coach sent ("coachid", looked up in every school) with his description
//     and the learners' comments;
//   - "KRQM3035": the coach sent with his classes: 1 to 4 a day on each day from the
//     stand-in's today to the class calendar's last day (the Saturday of the week after
//     next), then the day after today once more (one evening class), then the day after the
//     calendar's last day; at the coach's price, each work date naming the subject sent (else
//     the coach's first subject);
//   - "KRQM3040": books a class that "KRQM3035" offers ("dutyid"): the first booking of a
//     class by a user is accepted, a repeat refused with "该课时已被预约", an unknown class
//     with "课时不存在".
// "${ROOT}" in a record stands for the stand-in's address.
class DemoLessons {
public:
    explicit DemoLessons(const QJsonObject& data);
    // The file's content; an empty object when it cannot be read.
    static QJsonObject load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/lessons.json"));
    // Installs the four handlers on the stand-in; they share one booking book, which lives as
    // long as the handlers.
    static void install(ServiceStandin& standin, const QJsonObject& data = load());

    Reply trainTypes(const Request& request) const;
    Reply coaches(const Request& request) const;
    Reply teacherDetail(const Request& request) const;
    Reply timetable(const Request& request, const QDate& today) const;
    Reply book(const Request& request, const QDate& today);

    // The classes of one coach on one day (the same every time for that coach and day).
    QJsonArray dutiesOf(const QJsonObject& coach, const QDate& day) const;
    // The work dates of "KRQM3035" for the coach seen from `today`, each naming `subject`.
    QJsonArray workdatesOf(const QJsonObject& coach, const QString& subject, const QDate& today) const;
    // The last day of the class calendar opened on `today`: the Saturday of the week after next.
    static QDate calendarEnd(const QDate& today);
    // The coach with this id, or an empty object.
    QJsonObject coach(const QString& coachid) const;

private:
    QJsonObject school(const QString& schoolcode) const;
    QJsonObject expanded(QJsonObject record, const QString& rootUrl) const;

    QJsonObject data_;
    QSet<QString> booked_;  // "uid\ndutyid"
};

}  // namespace standin
