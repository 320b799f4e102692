// Cost of the coach's waiting list grown by load-mores to 40 pages of 10 (400 rows through
// the paged list), then the whole list scrolled from its first row to its last, each row
// rebuilt from its booking as it comes into view.
#include "BenchApplication.h"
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
    Waiting()
    {
        list.accept(list.pullDown(), page(1));
        for (int i = 1; i < 40; ++i) {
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

// The whole list, top to bottom, in steps of a quarter row.
void BM_ScrollWaitingListEndToEnd(benchmark::State& state)
{
    Waiting rows;
    ui::TableView table(ui::Rect{0, 110, 320, 458});
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    const float end = table.contentSize().height - 458;
    for (auto _ : state) {
        for (float y = 0; y <= end; y += TeachWorkViewController::kRowHeight / 4)
            table.setContentOffset({0, y});
        table.setContentOffset({0, 0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rows"] = double(rows.list.count());
}
BENCHMARK(BM_ScrollWaitingListEndToEnd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
