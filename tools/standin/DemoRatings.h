#pragma once
#include "standin/DemoExams.h"
#include "standin/ServiceStandin.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

namespace standin {

// The demo ratings and complaints of every learner, kept by "uid" while the stand-in runs:
//   - "KRQM30110": three schools of the demo school table that the learner may rate (the
//     records of the school list, with "studentnum" from their enrolment);
//   - "KRQM30115" / "KRQM30120": the learner's rating of the school "commentschoolcode"; one
//     of the three (成都锦华驾校) is rated from the start. A rating sent is kept and then given
//     back; a second rating of the same school and levels outside 1 to 5 are refused;
//   - "KRQM3087" / "KRQM3086": the same by "examid"; the passed 科目一 exam of the demo exams
//     ("<uid>-1") is rated from the start, with a comment ("commnet");
//   - "KRQM30130" / "KRQM30135": the learner's exam and school complaints, starting with those
//     of the fixture files (dated "${DAY-n}" from the stand-in's today); an exam complaint
//     carries the date ("ksrq") and the place ("examgroundname", "examgroundcode") of the
//     learner's exam of its subject ("zt") as the learner's exams (DemoExams) have them;
//   - "KRQM3089" / "KRQM30125": accepted with "投诉成功" when they carry a "uid" and a text;
//     the complaint joins the learner's list with the current time of the stand-in's today.
// Requests without a "uid" are refused.
class DemoRatings {
public:
    using Clock = std::function<QDateTime()>;

    explicit DemoRatings(const QJsonArray& schools, const QString& fixturesDir,
                         Clock now = [] { return QDateTime::currentDateTime(); },
                         std::shared_ptr<DemoExams> exams = std::make_shared<DemoExams>());

    // Installs the eight handlers on the stand-in, sharing one DemoRatings, over the
    // stand-in's exams.
    static void install(ServiceStandin& standin, const QJsonArray& schools,
                        const QString& fixturesDir = QStringLiteral(STANDIN_FIXTURES_DIR));

    // The codes of the schools offered for rating, and of the one rated from the start.
    static const QStringList kRatedSchoolCodes;
    static const QString kSchoolRatedFirst;

    Reply schools(const Request& request, const QString& rootUrl) const;
    Reply schoolRating(const Request& request);
    Reply rateSchool(const Request& request);
    Reply examRating(const Request& request);
    Reply rateExam(const Request& request);
    Reply examComplaints(const Request& request);
    // The learner's exam complaints, each with the date and place of its exam.
    QJsonArray examComplaintsOf(const QString& uid);
    Reply schoolComplaints(const Request& request);
    Reply complainAboutExam(const Request& request);
    Reply complainAboutSchool(const Request& request);

private:
    struct Learner {
        QHash<QString, QJsonObject> schoolRatings;  // by school code
        QHash<QString, QJsonObject> examRatings;    // by exam id
        QJsonArray examComplaints;
        QJsonArray schoolComplaints;
    };
    Learner& learner(const QString& uid);
    QString nextId();

    QJsonArray schools_;
    QJsonArray startExamComplaints_;
    QJsonArray startSchoolComplaints_;
    Clock now_;
    std::shared_ptr<DemoExams> exams_;
    QHash<QString, Learner> learners_;
    int lastId_ = 5000;
};

}  // namespace standin
