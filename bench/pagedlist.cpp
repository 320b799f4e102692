// Cost of a paged list at its ceiling: filled page by page to its last row, then asked to
// take over-long pages that it drops; and one over-long answer taken into an empty list.
#include "BenchApplication.h"
#include "core/PagedList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QJsonArray records(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"date", "2016-01-02"}, {"starttime", "08:00"}, {"endtime", "09:00"},
                                {"coachname", QStringLiteral("教练%1").arg(i)}, {"subject", "2"}});
    return list;
}

// From empty to the ceiling by full pages, then ten more over-long pages, all dropped.
void BM_FillToCeilingThenOverlongPages(benchmark::State& state)
{
    const QJsonArray page = records(PagedListBase::kMaxRowsPerAnswer);
    const QJsonArray overlong = records(int(state.range(0)));
    for (auto _ : state) {
        PagedList<QJsonObject> list{1};
        list.accept(list.pullDown(), page);
        while (list.hasMore())
            list.accept(list.loadMore(), page);
        for (int i = 0; i < 10; ++i)
            list.accept(list.loadMore(), overlong);
        benchmark::DoNotOptimize(list.count());
        state.counters["rows"] = double(list.count());
    }
}
BENCHMARK(BM_FillToCeilingThenOverlongPages)->Arg(3000)->Unit(benchmark::kMillisecond);

// One answer of `range` records (a load-more page of a few megabytes holds millions).
void BM_OverlongAnswer(benchmark::State& state)
{
    const QJsonArray answer = records(int(state.range(0)));
    for (auto _ : state) {
        PagedList<QJsonObject> list{1};
        list.accept(list.pullDown(), answer);
        benchmark::DoNotOptimize(list.count());
        state.counters["rows"] = double(list.count());
    }
}
BENCHMARK(BM_OverlongAnswer)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
