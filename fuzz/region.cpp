// The region table reader: the table parsed, then every province, city and county read by
// position the way the region picker lists them, one position past each end included.
#include "FuzzInput.h"
#include "schools/RegionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonObject table = RegionTable::parse(fuzz::bytes(data, size));
    const QJsonArray provinces = RegionTable::provinces(table);
    for (int p = 0; p <= provinces.size(); ++p) {
        RegionTable::nameAt(provinces, p, QStringLiteral("p"));
        const QJsonArray cities = RegionTable::cities(table, p);
        for (int c = 0; c <= cities.size(); ++c) {
            RegionTable::nameAt(cities, c, QStringLiteral("n"));
            const QJsonArray counties = RegionTable::counties(table, p, c);
            for (int a = 0; a <= counties.size(); ++a)
                RegionTable::nameAt(counties, a, QStringLiteral("s"));
        }
    }
    RegionTable::cities(table, -1);
    RegionTable::counties(table, -1, -1);
    return 0;
}
