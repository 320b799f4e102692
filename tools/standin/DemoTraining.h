#pragma once
#include "standin/ServiceStandin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

// The demo learner's training hours and records (demo/training.json) and the requests
// answered from them, for the learner "uid" of the file only (any other gets an empty
// "datas"):
//   - "KRQM3070": the four subject records in subject order;
//   - "KRQM3075": the schools at which he trained for "subject" ("2" or "3"), each with the
//     sums of its coaches' "traintime" and "trainexpense";
//   - "KRQM3080": the coaches of the school "trainschoolcode" for "subject"; an unknown
//     school or subject gives an empty "datas".
class DemoTraining {
public:
    explicit DemoTraining(const QJsonObject& data);
    // The file's content; an empty object when it cannot be read.
    static QJsonObject load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/training.json"));
    // Installs the three handlers on the stand-in.
    static void install(ServiceStandin& standin, const QJsonObject& data = load());

    Reply hours(const Request& request) const;
    Reply schools(const Request& request) const;
    Reply coaches(const Request& request) const;

private:
    bool isLearner(const Request& request) const;
    QJsonArray schoolsOf(const QString& subject) const;

    QJsonObject data_;
};

}  // namespace standin
