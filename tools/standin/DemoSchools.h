#pragma once
#include "standin/ServiceStandin.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

// The demo driving schools of 成都 (demo/schools.json) and the school list request
// "KRQM3030" answered from them:
//   - the schools of the county sent in the city sent (the city matched by its full or its
//     short name, "成都市" or "成都"), as the service lists the schools of a district; every
//     school of the city when no county is sent, all schools when no city is sent either; a
//     county without demo schools gives an empty list;
//   - "sorttype" 1 by level, 2 by enrolment (both highest first), 3 by distance (nearest
//     first); the file's order otherwise; the whole list is sorted, then paged;
//   - pages of 10 from page 1 (a page outside gives an empty list);
//   - "distance" in whole metres from the sent "lat"/"lon", left out when both are 0.
// "${ROOT}" in a record stands for the stand-in's address.
class DemoSchools {
public:
    static constexpr int kPageSize = 10;

    // The records of the file; an empty list when it cannot be read.
    static QJsonArray load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/schools.json"));
    // Installs the "KRQM3030" handler on the stand-in, and the school page and search over the
    // same schools (DemoSchoolPages).
    static void install(ServiceStandin& standin, const QJsonArray& schools = load());
    // The answer to one "KRQM3030" request.
    static Reply schoolList(const Request& request, const QJsonArray& schools, const QString& rootUrl);

    // How far a list by region reaches: the county sent, or the whole city sent.
    enum class Reach { County, City };
    // One page of a list by region with the rules above (city, county, pages of 10, distance,
    // "${ROOT}" in "imgpath"); `sortKeys` names for a "sorttype" the key whose number sorts
    // highest first; "sorttype" 3 sorts by distance.
    static Reply regionPage(const Request& request, const QJsonArray& records, const QString& rootUrl,
                            const QHash<int, QString>& sortKeys, Reach reach = Reach::County);

    // Distance in metres between two positions (degrees).
    static double metresBetween(double lat1, double lon1, double lat2, double lon2);
};

}  // namespace standin
