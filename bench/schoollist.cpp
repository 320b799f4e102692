// Cost of the school list's rows: a 1,000-row list scrolled from its first row to its last,
// each row rebuilt from its record as it comes into view.
#include "BenchApplication.h"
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

// The whole list, top to bottom, in steps of a quarter row.
void BM_ScrollSchoolListEndToEnd(benchmark::State& state)
{
    Schools rows(1000);
    ui::TableView table(ui::Rect{0, 108, 320, 460});
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    const float end = table.contentSize().height - 460;
    for (auto _ : state) {
        for (float y = 0; y <= end; y += SchoolRow::kHeight / 4)
            table.setContentOffset({0, y});
        table.setContentOffset({0, 0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ScrollSchoolListEndToEnd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
