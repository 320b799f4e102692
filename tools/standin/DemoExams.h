#pragma once
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

// The demo exam places in and around 成都 (demo/exams.json), their exam plans and every
// learner's exams, with the learners' bookings kept while the stand-in runs:
//   - "KRQM3090": the exam places with the region, paging and distance rules of the school
//     list (DemoSchools); "sorttype" 1 by examinees, 2 by pass rate (both highest first), 3 by
//     distance;
//   - "KRQM3095": the dated plans of the place sent ("examroomid"): "examtime" as
//     "yyyy-MM-dd HH:mm" a few days after today, "examineecount", "alreadycount",
//     "examplancode"; an unknown place gives an empty list;
//   - "KRQM30100": books the learner's ("uid") first exam of status 0 on the plan sent
//     ("examroomid", "examplancode"): status 1, the place's name as "examroom", the plan's time
//     as "examtime", no "score"; the plan's "alreadycount" goes up by one. An unknown plan and a
//     learner with nothing left to book are refused with a message;
//   - "KRQM3085": the learner's four exams, each with its "examorderid": 科目一 passed
//     (status 3, score "96"), 科目二 to 科目四 of status 0 until booked.
// "${ROOT}" in a picture address stands for the stand-in's address.
class DemoExams {
public:
    explicit DemoExams(const QDate& today = QDate::currentDate(),
                       const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/exams.json"));

    // Installs the four handlers on the stand-in, sharing one DemoExams.
    static void install(ServiceStandin& standin, const QDate& today = QDate::currentDate());

    // The exam-place records as "KRQM3090" gives them (before the region rules).
    const QJsonArray& places() const { return places_; }

    Reply placeList(const Request& request, const QString& rootUrl) const;
    Reply plans(const Request& request) const;
    Reply book(const Request& request);
    Reply exams(const Request& request);

private:
    // The learner's exams, made on first use.
    QJsonArray& examsOf(const QString& uid);

    QJsonArray places_;
    QHash<QString, QJsonArray> plans_;  // by "examroomid"
    QJsonArray startExams_;
    QDate today_;
    QHash<QString, QJsonArray> exams_;  // by "uid"
};

}  // namespace standin
