#pragma once
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace standin {

// The demo exam places in and around 成都 (demo/exams.json), their exam plans and every
// learner's exams, with the learners' bookings kept while the stand-in runs. The service
// decides which subject a learner books: the next one in order, the first he has not passed
// (a subject becomes bookable once the one before it is passed). The learner's exams list
// the subjects up to that one; a later subject has no exam record yet and is not listed.
//   - "KRQM3090": the exam places of the city sent that hold the exams of the learner's
//     ("uid") subject to book (theory centres for 科目一 and 科目四, training fields for
//     科目二, road routes for 科目三), sorted as a whole with the paging and distance rules
//     of the school list (DemoSchools): a city has few exam places, and a learner sits the
//     exam wherever in his city there is one; "sorttype" 1 by examinees, 2 by pass rate (both
//     highest first), 3 by distance; an empty list when he has nothing left to book;
//   - "KRQM3095": the dated plans of the place sent ("examroomid") for the learner's subject:
//     "examtime" as "yyyy-MM-dd HH:mm" a few days after today, "examineecount",
//     "alreadycount", "examplancode"; an unknown place, or one that does not hold his
//     subject, gives an empty list;
//   - "KRQM30100": books the learner's subject to book on the plan sent ("examroomid",
//     "examplancode"): status 1, the place's name as "examroom", the plan's time as
//     "examtime", no "score"; the plan's "alreadycount" goes up by one. Refused with a
//     message: an unknown plan, a learner who has passed every subject, a place that does not
//     hold his subject, a plan at the time of another exam of his, a subject booked already;
//   - "KRQM3085": the learner's exams, each with its "examorderid" ("<uid>-<subject>"), in
//     the order of the subjects: 科目一 passed (status 3, score "96", weeks before today),
//     then 科目二, of status 0 until booked.
// Dates count from the stand-in's today at each request. "${ROOT}" in a picture address
// stands for the stand-in's address.
class DemoExams {
public:
    static inline const QString kUnknownPlan = QStringLiteral("该考试计划不存在");
    static inline const QString kNothingToBook = QStringLiteral("没有可以预约的科目");
    static inline const QString kNotHeld = QStringLiteral("该考场没有该科目的考试");
    static inline const QString kClash = QStringLiteral("该时段已有考试");
    static inline const QString kBookedAlready = QStringLiteral("该科目已预约考试");

    // The file's content; an empty object when it cannot be read.
    static QJsonObject load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/exams.json"));
    explicit DemoExams(const QJsonObject& data = load());

    // The exams of this stand-in (made on first use), shared by the exam answers and the
    // complaints about an exam.
    static std::shared_ptr<DemoExams> of(ServiceStandin& standin);
    // Installs the four handlers on the stand-in.
    static void install(ServiceStandin& standin);

    // Every exam-place record as "KRQM3090" gives it (before the subject and region rules).
    const QJsonArray& places() const { return places_; }
    // The subjects ("1" to "4") whose exams the place holds.
    QStringList subjectsAt(const QString& roomId) const { return subjects_.value(roomId); }
    // The subject the learner's next booking takes, "1" to "4"; empty when he passed them all.
    QString subjectToBook(const QString& uid);

    Reply placeList(const Request& request, const QString& rootUrl);
    Reply plans(const Request& request, const QDate& today);
    Reply book(const Request& request, const QDate& today);
    Reply exams(const Request& request, const QDate& today);

    // The learner's exams as "KRQM3085" gives them.
    QJsonArray examsOf(const QString& uid, const QDate& today);
    // One exam of the learner by its "examorderid", with the code of its place as
    // "examroomid" when it has one; an empty object for an unknown exam.
    QJsonObject exam(const QString& uid, const QString& examorderid, const QDate& today);

private:
    // The learner's exams as kept, made on first use from the start exams, with a record of
    // status 0 for the subject to book: a start exam keeps its "day".
    QJsonArray& keptExams(const QString& uid);
    // The plans of a place, dated from `today`.
    QJsonArray plansOf(const QString& roomId, const QDate& today) const;
    // The place holds the exams of the learner's subject to book.
    bool holdsSubjectOf(const QString& roomId, const QString& uid);

    QJsonArray places_;
    QHash<QString, QStringList> subjects_;  // by "examroomid"
    QHash<QString, QJsonArray> plans_;      // by "examroomid", each plan with its "day" and "time"
    QJsonArray startExams_;
    QHash<QString, QJsonArray> exams_;  // by "uid"
};

}  // namespace standin
