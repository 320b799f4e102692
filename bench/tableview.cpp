// Cost of scrolling a long table (cells reused as rows pass) and of reloading it.
#include "BenchApplication.h"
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

// One screen height of scrolling per iteration, in 4-point steps as a finger drag gives.
void BM_ScrollOneScreen(benchmark::State& state)
{
    Numbers rows(1000);
    ui::TableView table(ui::Rect{0, 0, 320, 568});
    table.setDataSource(&rows);
    table.reloadData();
    const float end = table.contentSize().height - 568;
    float y = 0;
    for (auto _ : state) {
        for (int step = 0; step < 142; ++step) {
            y += 4;
            if (y > end)
                y = 0;
            table.setContentOffset({0, y});
        }
    }
    state.counters["cells"] = double(table.visibleCells().size() + table.reusableCellCount());
}
BENCHMARK(BM_ScrollOneScreen)->Unit(benchmark::kMicrosecond);

void BM_ReloadData(benchmark::State& state)
{
    Numbers rows(int(state.range(0)));
    ui::TableView table(ui::Rect{0, 0, 320, 568});
    table.setDataSource(&rows);
    for (auto _ : state)
        table.reloadData();
}
BENCHMARK(BM_ReloadData)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
