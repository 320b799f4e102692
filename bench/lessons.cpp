// Cost of building the timetable grid: 10, 100 and 1,000 work dates of 8 classes each; and of
// scrolling a grid of 1,000 work dates from top to bottom, rows built as they come near.
#include "BenchApplication.h"
#include "lessons/KTE_SubjectModel.h"
#include "lessons/KTTeacherOrderViewController.h"
#include "platform/lists/ScrollView.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QList<std::shared_ptr<KTE_SubjectModel>> workDates(int dates, int classes)
{
    QList<std::shared_ptr<KTE_SubjectModel>> list;
    for (int d = 0; d < dates; ++d) {
        QJsonArray duties;
        for (int c = 0; c < classes; ++c)
            duties.append(QJsonObject{{"dutyid", QString("D%1-%2").arg(d).arg(c)}, {"starttime", "08:00"},
                                      {"endtime", "10:00"}, {"price", "85.5"}});
        list.append(KTE_SubjectModel::withAnswer(
            QJsonObject{{"date", QString("2016-03-%1").arg(d % 28 + 1)}, {"subject", "2"}, {"duties", duties}}));
    }
    return list;
}

void BM_CreateTableMark(benchmark::State& state)
{
    KTTeacherOrderViewController screen;
    ui::ScrollView scroll(ui::Rect{0, 154, 320, 414});
    screen.bindOutlet(QStringLiteral("srcl_Content"), &scroll);
    screen.setArr_Class(workDates(int(state.range(0)), 8));
    for (auto _ : state) {
        screen.createTableMark();
        state.PauseTiming();
        delete screen.gridView();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateTableMark)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ScrollTimetable(benchmark::State& state)
{
    KTTeacherOrderViewController screen;
    ui::ScrollView scroll(ui::Rect{0, 154, 320, 414});
    screen.bindOutlet(QStringLiteral("srcl_Content"), &scroll);
    screen.setArr_Class(workDates(1000, 8));
    screen.createTableMark();
    for (auto _ : state) {
        for (float y = 0; y <= scroll.contentSize().height; y += 200)
            scroll.setContentOffset({0, y});
        scroll.setContentOffset({0, 0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ScrollTimetable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
