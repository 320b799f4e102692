// Cost of the school list's rows: a list of 100, 1,000 and 10,000 schools on screen,
// scrolled from its first row to its last inside the event loop, a quarter row per frame, each
// row rebuilt from its record as it comes into view.
#include "BenchApplication.h"
#include "FrameLoop.h"
#include "platform/lists/TableView.h"
#include "shared/RowParts.h"
#include "shared/SchoolRow.h"

#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

class Schools : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Schools(int count)
    {
        for (int i = 0; i < count; ++i)
            records.append(QJsonObject{{"schoolname", QStringLiteral("成都第%1驾校").arg(i)},
                                       {"level", QString::number(i % 6)},
                                       {"trainnum", QString::number(100 + i)},
                                       {"traintime", "64"},
                                       {"distance", QString::number(i * 37)},
                                       {"address", QStringLiteral("成都市武侯区佳灵路%1号").arg(i)},
                                       {"schoolcode", QStringLiteral("JX%1").arg(i)}});
    }
    int numberOfRowsInSection(ui::TableView*, int) override { return int(records.size()); }
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return SchoolRow::kHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override
    {
        ui::TableViewCell* cell = RowParts::reusedCell(table);
        SchoolRow::fill(cell, records[path.row], path.row, {});
        return cell;
    }
    QList<QJsonObject> records;
};

// The whole list, top to bottom and back, in steps of a quarter row.
void BM_ScrollSchoolListEndToEnd(benchmark::State& state)
{
    Schools rows(int(state.range(0)));
    ui::TableView table(ui::Rect{0, 108, 320, 460});
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    scrollEveryIteration(state, table, SchoolRow::kHeight / 4, double(rows.records.size()));
}
BENCHMARK(BM_ScrollSchoolListEndToEnd)->Apply(listSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
