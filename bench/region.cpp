// Cost of the region picker's table: parsing the shipped region table (beside a bare
// QJsonDocument::fromJson of the same text) and listing each level as the picker does.
#include "schools/RegionTable.h"

#include "platform/data/Bundle.h"

#include <QFile>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

QByteArray tableText()
{
    QFile file(ui::Bundle::main().pathForResource(QStringLiteral("area_json"), QStringLiteral("txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_BareFromJson(benchmark::State& state)
{
    const QByteArray text = tableText();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_BareFromJson)->Unit(benchmark::kMillisecond);

void BM_ParseRegionTable(benchmark::State& state)
{
    const QByteArray text = tableText();
    for (auto _ : state)
        benchmark::DoNotOptimize(RegionTable::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_ParseRegionTable)->Unit(benchmark::kMillisecond);

// Every name of one level, read the way the picker's rows read them.
void BM_ListLevel(benchmark::State& state)
{
    const QJsonObject area = RegionTable::parse(tableText());
    const int level = int(state.range(0));
    int names = 0;
    for (auto _ : state) {
        // The largest entries of each level: all provinces; 四川's cities; 成都's counties.
        const QJsonArray entries = level == 0 ? RegionTable::provinces(area)
            : level == 1                      ? RegionTable::cities(area, 22)
                                              : RegionTable::counties(area, 22, 0);
        const QString key = level == 0 ? QStringLiteral("p") : level == 1 ? QStringLiteral("n") : QStringLiteral("s");
        names = int(entries.size());
        for (int i = 0; i < names; ++i)
            benchmark::DoNotOptimize(RegionTable::nameAt(entries, i, key));
    }
    state.counters["rows"] = names;
}
BENCHMARK(BM_ListLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
