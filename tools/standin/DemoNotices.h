#pragma once
#include "standin/ServiceStandin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

// The demo notifications (demo/notices.json): "KRQM1015" answers the page sent ("page", a
// whole number from 1) with that page's notices of driving schools in 成都 and the exam
// office, in the file's order: 10, 10 and 4 notices on pages 1 to 3, none on later pages or
// for a page that is not a whole number. Every user gets the same notices. "${DAY-n}" in a
// notice is a date n days before the stand-in's today.
class DemoNotices {
public:
    explicit DemoNotices(const QJsonObject& data);
    // The file's content; an empty object when it cannot be read.
    static QJsonObject load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/notices.json"));
    // Installs the "KRQM1015" handler on the stand-in.
    static void install(ServiceStandin& standin, const QJsonObject& data = load());

    Reply page(const Request& request) const;
    // The notices of one page (from 1); none outside the file.
    QJsonArray noticesOfPage(int page) const;

private:
    QJsonObject data_;
};

}  // namespace standin
