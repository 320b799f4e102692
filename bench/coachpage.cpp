// Cost of the coach page's comment rows: 200 and 400,000 comments (the page keeps its
// ceiling), each row sized by measuring its text, then the list reloaded (views are made for
// the rows on screen only).
#include "BenchApplication.h"
#include "lessons/KTE_TeacherCommentModel.h"
#include "lessons/KTTeachCommenView.h"
#include "lessons/KTTeacherDetailViewController.h"
#include "platform/lists/TableView.h"

#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QList<std::shared_ptr<KTE_TeacherCommentModel>> comments(int count)
{
    const QString texts[] = {QStringLiteral("教练很耐心。"),
                             QStringLiteral("教得好，每次都会说清楚哪里做得不对，下次怎么改。倒车入库练了三次就找到感觉了。"),
                             QStringLiteral("非常专业！\n科目三路线讲得很细，灯光操作也反复练了好几遍，考试一次就过。")};
    QList<std::shared_ptr<KTE_TeacherCommentModel>> list;
    for (int i = 0; i < count; ++i)
        list.append(KTE_TeacherCommentModel::withAnswer(
            QJsonObject{{"sendername", QString("学员%1").arg(i)}, {"datetime", "2016-03-01 10:20"},
                        {"comment", texts[i % 3]}, {"attitude", "4"}, {"health", "4"}, {"skill", QString::number(i % 5)}}));
    return list;
}

void BM_CoachPageRows(benchmark::State& state)
{
    const auto list = comments(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto* screen = new KTTeacherDetailViewController();
        auto* table = new ui::TableView(ui::Rect{0, 249, 320, 319});
        screen->bindOutlet(QStringLiteral("tab_List"), table);
        state.ResumeTiming();
        screen->makeViewForModel(list);
        benchmark::DoNotOptimize(screen->arr_DataSouce().size());
        state.PauseTiming();
        delete screen;
        delete table;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CoachPageRows)->Arg(200)->Arg(400000)->Unit(benchmark::kMillisecond);

// One comment view: the view file's load and the text's measurement.
void BM_CommentView(benchmark::State& state)
{
    const auto list = comments(3);
    int i = 0;
    for (auto _ : state) {
        KTTeachCommenView* view = KTTeachCommenView::insatllCommenView(*list[i++ % 3]);
        benchmark::DoNotOptimize(view);
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CommentView)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
