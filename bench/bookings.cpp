// Cost of the learner's past bookings: 100, 1,000 and 10,000 bookings built from answer pages
// of 10 through the paged list (each record measuring its comment and reply for its row
// height), then the whole list on screen scrolled from its first row to its last inside the
// event loop, each row's cell reused and laid out anew for its booking as it comes into view.
#include "BenchApplication.h"
#include "FrameLoop.h"
#include "core/PagedList.h"
#include "lessons/KTE_HistoryModel.h"
#include "lessons/KTHistoryCell.h"
#include "lessons/KTHistoryOrderViewController.h"
#include "platform/lists/TableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Ten past bookings: unrated, rated with a short comment, rated with a long comment and a
// reply, in turn.
QJsonArray page(int number)
{
    static const QString longComment = QStringLiteral(
        "科目三路考前的模拟练习，教练带我把考试路线完整跑了三遍，每个路口的灯光操作、变道时机和靠边停车的距离都讲到了。");
    QJsonArray records;
    for (int i = 0; i < 10; ++i) {
        const int kind = (number * 10 + i) % 3;
        records.append(QJsonObject{{"coachid", "JL01001"},
                                   {"coachname", QStringLiteral("教练%1-%2").arg(number).arg(i)},
                                   {"date", "2016-03-01"},
                                   {"starttime", "08:00"},
                                   {"endtime", "09:00"},
                                   {"orderid", QStringLiteral("xueyuan01-%1-%2").arg(number).arg(i)},
                                   {"commentStatus", kind == 0 ? "0" : "1"},
                                   {"orderstatus", "2"},
                                   {"schoolcode", "JX028010"},
                                   {"schoolname", "成都蜀风驾校"},
                                   {"comment", kind == 0 ? "" : kind == 1 ? "教练很耐心。" : longComment},
                                   {"reply", kind == 2 ? "谢谢，继续加油！考试前一天好好休息。" : ""}});
    }
    return records;
}

using History = KTHistoryOrderViewController::HistoryList;

History* newList()
{
    return new History(1, PagedListBase::PullDown::KeepRowsUntilFirstPage,
                       [](const QJsonValue& record) { return KTE_HistoryModel::withAnswer(record.toObject()); });
}

void fill(History& list, const std::vector<QJsonArray>& pages)
{
    list.accept(list.pullDown(), pages[0]);
    for (size_t i = 1; i < pages.size(); ++i) {
        const PagedListBase::Ticket ticket = list.loadMore();
        list.accept(ticket, pages[i]);
    }
}

std::vector<QJsonArray> answers(int rows)
{
    std::vector<QJsonArray> pages;
    for (int i = 1; i <= rows / 10; ++i)
        pages.push_back(page(i));
    return pages;
}

// The records of every page, their row heights included.
void BM_BuildPastBookings(benchmark::State& state)
{
    const std::vector<QJsonArray> pages = answers(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<History> list(newList());
        fill(*list, pages);
        benchmark::DoNotOptimize(list->rows().last()->flt_Height());
    }
    state.counters["records"] = double(pages.size() * 10);
}
BENCHMARK(BM_BuildPastBookings)->Apply(listSizes)->Unit(benchmark::kMillisecond);

class Past : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Past(int rows) { fill(*list, answers(rows)); }
    int numberOfRowsInSection(ui::TableView*, int) override { return list->count(); }
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override
    {
        return list->rowAt(path.row) ? (*list->rowAt(path.row))->flt_Height() : 0;
    }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override
    {
        ++built;
        KTHistoryCell* cell = KTHistoryOrderViewController::historyCell(table);
        if (const auto* record = list->rowAt(path.row))
            cell->showBooking(**record);
        return cell;
    }
    std::unique_ptr<History> list{newList()};
    int built = 0;
};

// The whole list, top to bottom and back, 30 points per frame.
void BM_ScrollPastBookingsEndToEnd(benchmark::State& state)
{
    Past rows(int(state.range(0)));
    ui::TableView table(ui::Rect{0, 108, 320, 460});
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    scrollEveryIteration(state, table, 30, double(rows.list->count()));
    state.counters["cellsPerPass"] = double(rows.built) / double(state.iterations());
}
BENCHMARK(BM_ScrollPastBookingsEndToEnd)->Apply(listSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
