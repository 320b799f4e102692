#include "standin/DemoSchools.h"

#include "standin/DemoSchoolPages.h"

#include <QFile>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <vector>

namespace standin {

namespace {

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// "成都市" and "成都" name the same city.
bool sameCity(const QString& recordCity, const QString& sent)
{
    auto shortName = [](QString name) {
        if (name.endsWith(QStringLiteral("市")))
            name.chop(1);
        return name;
    };
    return shortName(recordCity) == shortName(sent);
}

}  // namespace

QJsonArray DemoSchools::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("schools")).toArray();
}

void DemoSchools::install(ServiceStandin& standin, const QJsonArray& schools)
{
    ServiceStandin* server = &standin;
    standin.setHandler(QStringLiteral("KRQM3030"), [server, schools](const Request& request) {
        return schoolList(request, schools, server->rootUrl());
    });
    DemoSchoolPages::install(standin, schools);
}

double DemoSchools::metresBetween(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kEarthRadius = 6371000.0;
    constexpr double kRadians = M_PI / 180.0;
    const double dLat = (lat2 - lat1) * kRadians;
    const double dLon = (lon2 - lon1) * kRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1 * kRadians) * std::cos(lat2 * kRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

Reply DemoSchools::schoolList(const Request& request, const QJsonArray& schools, const QString& rootUrl)
{
    return regionPage(request, schools, rootUrl,
                      {{1, QStringLiteral("level")}, {2, QStringLiteral("trainnum")}});
}

Reply DemoSchools::regionPage(const Request& request, const QJsonArray& records, const QString& rootUrl,
                              const QHash<int, QString>& sortKeys, Reach reach)
{
    const QJsonObject params = request.params();
    const QString city = text(params, "city");
    const QString county = text(params, "county");
    const double lat = text(params, "lat").toDouble();
    const double lon = text(params, "lon").toDouble();
    const bool located = lat != 0 || lon != 0;
    const int sortType = text(params, "sorttype").toInt();
    const int page = text(params, "page").toInt();

    struct Entry {
        QJsonObject record;
        double metres;
    };
    std::vector<Entry> entries;
    for (const QJsonValue& value : records) {
        QJsonObject record = value.toObject();
        if (!city.isEmpty() && !sameCity(text(record, "city"), city))
            continue;
        if (reach == Reach::County && !county.isEmpty() && text(record, "county") != county)
            continue;
        double metres = 0;
        if (located) {
            metres = std::round(metresBetween(lat, lon, text(record, "lat").toDouble(), text(record, "lon").toDouble()));
            record.insert(QStringLiteral("distance"), QString::number(qint64(metres)));
        }
        record.insert(QStringLiteral("imgpath"), text(record, "imgpath").replace(QStringLiteral("${ROOT}"), rootUrl));
        entries.push_back({record, metres});
    }
    const QString sortKey = sortKeys.value(sortType);
    std::stable_sort(entries.begin(), entries.end(), [sortType, sortKey, located](const Entry& a, const Entry& b) {
        if (sortType == 3)
            return located && a.metres < b.metres;
        if (!sortKey.isEmpty())
            return a.record.value(sortKey).toString().toDouble() > b.record.value(sortKey).toString().toDouble();
        return false;
    });

    QJsonArray datas;
    const qsizetype first = qsizetype(page - 1) * kPageSize;
    for (qsizetype i = first; page >= 1 && i < first + kPageSize && i < qsizetype(entries.size()); ++i)
        datas.append(entries[size_t(i)].record);
    return Reply::answer(QStringLiteral("1"), QStringLiteral(""), datas);
}

}  // namespace standin
