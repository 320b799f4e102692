#pragma once
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <memory>

namespace standin {

// The demo exam places in and around 成都 (demo/exams.json), their exam plans and every
// learner's exams, with the learners' bookings kept while the stand-in runs:
//   - "KRQM3090": the exam places of the city sent, sorted as a whole with the paging and
//     distance rules of the school list (DemoSchools): a city has few exam places, and a
//     learner sits the exam wherever in his city there is one; "sorttype" 1 by examinees,
//     2 by pass rate (both highest first), 3 by distance;
//   - "KRQM3095": the dated plans of the place sent ("examroomid"): "examtime" as
//     "yyyy-MM-dd HH:mm" a few days after today, "examineecount", "alreadycount",
//     "examplancode"; an unknown place gives an empty list;
//   - "KRQM30100": books the learner's ("uid") first exam of status 0 on the plan sent
//     ("examroomid", "examplancode"): status 1, the place's name as "examroom", the plan's time
//     as "examtime", no "score"; the plan's "alreadycount" goes up by one. An unknown plan and a
//     learner with nothing left to book are refused with a message;
//   - "KRQM3085": the learner's four exams, each with its "examorderid": 科目一 passed
//     (status 3, score "96", weeks before today), 科目二 to 科目四 of status 0 until booked.
// Dates count from the stand-in's today at each request. "${ROOT}" in a picture address
// stands for the stand-in's address.
class DemoExams {
public:
    explicit DemoExams(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/exams.json"));

    // The exams of this stand-in (made on first use), shared by the exam answers and the
    // complaints about an exam.
    static std::shared_ptr<DemoExams> of(ServiceStandin& standin);
    // Installs the four handlers on the stand-in.
    static void install(ServiceStandin& standin);

    // The exam-place records as "KRQM3090" gives them (before the region rules).
    const QJsonArray& places() const { return places_; }

    Reply placeList(const Request& request, const QString& rootUrl) const;
    Reply plans(const Request& request, const QDate& today) const;
    Reply book(const Request& request, const QDate& today);
    Reply exams(const Request& request, const QDate& today);

    // The learner's exams as "KRQM3085" gives them.
    QJsonArray examsOf(const QString& uid, const QDate& today);
    // One exam of the learner by its "examorderid", with the code of its place as
    // "examroomid" when it has one; an empty object for an unknown exam.
    QJsonObject exam(const QString& uid, const QString& examorderid, const QDate& today);

private:
    // The learner's exams as kept, made on first use: a start exam keeps its "day".
    QJsonArray& keptExams(const QString& uid);
    // The plans of a place, dated from `today`.
    QJsonArray plansOf(const QString& roomId, const QDate& today) const;

    QJsonArray places_;
    QHash<QString, QJsonArray> plans_;  // by "examroomid", each plan with its "day" and "time"
    QJsonArray startExams_;
    QHash<QString, QJsonArray> exams_;  // by "uid"
};

}  // namespace standin
