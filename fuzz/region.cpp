// The region table reader: the table parsed, then every province, city and county read by
// position the way the region picker lists them, one position past each end included.
#include "FuzzInput.h"
#include "schools/KTRegionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonObject table = KTRegionTable::parse(fuzz::bytes(data, size));
    const QJsonArray provinces = KTRegionTable::provinces(table);
    for (int p = 0; p <= provinces.size(); ++p) {
        KTRegionTable::nameAt(provinces, p, QStringLiteral("p"));
        const QJsonArray cities = KTRegionTable::cities(table, p);
        for (int c = 0; c <= cities.size(); ++c) {
            KTRegionTable::nameAt(cities, c, QStringLiteral("n"));
            const QJsonArray counties = KTRegionTable::counties(table, p, c);
            for (int a = 0; a <= counties.size(); ++a)
                KTRegionTable::nameAt(counties, a, QStringLiteral("s"));
        }
    }
    KTRegionTable::cities(table, -1);
    KTRegionTable::counties(table, -1, -1);
    return 0;
}
