#pragma once
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

// The demo coach "jiaolian01" of 成都蜀风驾校 (demo/coach.json) and the coach's requests
// answered for him:
//   - "KRQM1025": "jiaolian01" signs in as the coach ("app02_nm"); every other "uid" gets the
//     demo learner of the fixture KRQM1025.json;
//   - "KRQM405" / "KRQM4010": his 25 lessons to come (soonest first, from tomorrow) and his
//     30 lessons done (latest first, over the past weeks), in pages of 10 by "page" from 1
//     (a page outside gives an empty list; another "uid" has none);
//   - "KRQM4015": his done lessons between "starttime" and "endtime" (both included,
//     "yyyy-MM-dd") summed per learner and in total; a period without any (a start after
//     the end too) gives an empty "datas";
//   - "KRQM4020": one learner's ("studentuid") done lessons in the period, latest first; a
//     learner who is not his is refused with "无权查看该学员的培训记录".
// Dates count from the stand-in's today (ServiceStandin::today) at each request.
class DemoCoach {
public:
    static constexpr int kPageSize = 10;
    static constexpr int kWaiting = 25;
    static constexpr int kDone = 30;
    static inline const QString kUid = QStringLiteral("jiaolian01");
    static inline const QString kRefusal = QStringLiteral("无权查看该学员的培训记录");

    explicit DemoCoach(const QJsonObject& data);
    // The file's content; an empty object when it cannot be read.
    static QJsonObject load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/coach.json"));
    // Installs the five handlers on the stand-in.
    static void install(ServiceStandin& standin, const QJsonObject& data = load());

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

private:
    QJsonObject lesson(int index, const QDate& day) const;
    bool isCoach(const Request& request) const;

    QJsonObject data_;
    QJsonArray learners_;
    QJsonArray slots_;
};

}  // namespace standin
