// Cost of the coach's waiting list grown by load-mores to 100, 1,000 and 10,000 rows (pages
// of 10 through the paged list), then the whole list on screen scrolled from its first row to
// its last inside the event loop, a quarter row per frame, each row rebuilt from its booking
// as it comes into view.
#include "BenchApplication.h"
#include "FrameLoop.h"
#include "core/PagedList.h"
#include "lessons/TeachWorkViewController.h"
#include "platform/lists/TableView.h"
#include "shared/RowParts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QJsonArray page(int number)
{
    QJsonArray records;
    for (int i = 0; i < 10; ++i)
        records.append(QJsonObject{{"date", "2016-01-02"},
                                   {"starttime", "08:00"},
                                   {"endtime", "09:00"},
                                   {"studentname", QStringLiteral("学员%1-%2").arg(number).arg(i)},
                                   {"studentmobile", "13800138000"},
                                   {"subject", QString::number(2 + i % 2)}});
    return records;
}

class Waiting : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Waiting(int rows)
    {
        list.accept(list.pullDown(), page(1));
        for (int i = 1; i < rows / 10; ++i) {
            const PagedListBase::Ticket ticket = list.loadMore();
            list.accept(ticket, page(ticket.page));
        }
    }
    int numberOfRowsInSection(ui::TableView*, int) override { return list.count(); }
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override
    {
        return TeachWorkViewController::kRowHeight;
    }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override
    {
        ui::TableViewCell* cell = RowParts::reusedCell(table);
        if (const QJsonObject* record = list.rowAt(path.row))
            TeachWorkViewController::fillRow(cell, *record);
        return cell;
    }
    PagedList<QJsonObject> list{1};
};

// The whole list, top to bottom and back, in steps of a quarter row.
void BM_ScrollWaitingListEndToEnd(benchmark::State& state)
{
    Waiting rows(int(state.range(0)));
    ui::TableView table(ui::Rect{0, 110, 320, 458});
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    scrollEveryIteration(state, table, TeachWorkViewController::kRowHeight / 4, double(rows.list.count()));
}
BENCHMARK(BM_ScrollWaitingListEndToEnd)->Apply(listSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
