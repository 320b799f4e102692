#pragma once
#include "standin/ServiceStandin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

// The school page and the school search over the demo schools (demo/schools.json):
//   - "KRQM3031": the introduction of the school whose "schoolcode" is sent, one HTML text in
//     "datas" (its own training types with their prices, training ground, hours; no scripts);
//     an unknown code is refused;
//   - "KRQM3032": the schools whose name holds the sent "data", in the file's order,
//     "pageSize" rows of page "pageNumber" (the first page is 0; a page outside gives an
//     empty list); no position is sent, so no "distance".
// "${ROOT}" in a record stands for the stand-in's address.
class DemoSchoolPages {
public:
    // Installs both handlers on the stand-in.
    static void install(ServiceStandin& standin, const QJsonArray& schools);

    // The introduction of one demo school with its training types (DemoLessons).
    static QString introduction(const QJsonObject& school, const QJsonArray& traintypes);
    static Reply schoolPage(const Request& request, const QJsonArray& schools);
    static Reply search(const Request& request, const QJsonArray& schools, const QString& rootUrl);
};

}  // namespace standin
