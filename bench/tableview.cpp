// Cost of scrolling a long table on screen (cells reused as rows pass) inside the event loop,
// and of reloading it, at 100, 1,000 and 10,000 rows.
#include "BenchApplication.h"
#include "FrameLoop.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class Numbers : public ui::TableViewDataSource {
public:
    explicit Numbers(int count) : count_(count) {}
    int numberOfRowsInSection(ui::TableView*, int) override { return count_; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override
    {
        ui::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
        if (!cell)
            cell = new ui::TableViewCell(ui::TableViewCellStyle::Value1, QStringLiteral("cell"));
        cell->textLabel()->setText(QStringLiteral("第%1行").arg(path.row));
        cell->detailTextLabel()->setText(QString::number(path.row * 7));
        return cell;
    }

private:
    int count_;
};

// The whole table, top to bottom and back, 40 points per frame.
void BM_ScrollEndToEnd(benchmark::State& state)
{
    Numbers rows(int(state.range(0)));
    ui::TableView table(ui::Rect{0, 0, 320, 568});
    table.setDataSource(&rows);
    table.reloadData();
    scrollEveryIteration(state, table, 40, double(state.range(0)));
    state.counters["cells"] = double(table.visibleCells().size() + table.reusableCellCount());
}
BENCHMARK(BM_ScrollEndToEnd)->Apply(listSizes)->Unit(benchmark::kMillisecond);

void BM_ReloadData(benchmark::State& state)
{
    Numbers rows(int(state.range(0)));
    ui::TableView table(ui::Rect{0, 0, 320, 568});
    table.setDataSource(&rows);
    for (auto _ : state)
        table.reloadData();
}
BENCHMARK(BM_ReloadData)->Arg(20)->Apply(listSizes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
