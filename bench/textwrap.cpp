// Line wrapping against text length: the label's layout of one long paragraph, as a refusal
// message or a question can bring it. Time per character should stay flat from 1 KB to 1 MB
// (the complexity fit reports it), for a run without blanks, for words and for Chinese.
#include "BenchApplication.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "platform/views/TextLayout.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

enum Kind { NoBlanks = 0, Words = 1, Chinese = 2 };

QString text(Kind kind, qsizetype length)
{
    QString result;
    result.reserve(length);
    const QString word = QStringLiteral("wrapping ");
    const QString chinese = QStringLiteral("科目一理论考试请按规定时间到达考场");
    while (result.size() < length) {
        switch (kind) {
        case NoBlanks: result += QLatin1Char('m'); break;
        case Words: result += word; break;
        case Chinese: result += chinese; break;
        }
    }
    result.truncate(length);
    return result;
}

// The alert's message width and font.
void BM_WrappedLines(benchmark::State& state, Kind kind)
{
    const QString input = text(kind, state.range(0));
    const QFont font = ui::systemFont(13);
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList wrapped = ui::TextLayout::wrappedLines(input, font, 238);
        lines = wrapped.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_WrappedLines, no_blanks, NoBlanks)
    ->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_WrappedLines, words, Words)
    ->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_WrappedLines, chinese, Chinese)
    ->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A label of unlimited lines asked for its height, as the alert does before laying itself out.
void BM_LabelTextHeight(benchmark::State& state)
{
    ui::Label label(ui::Rect{0, 0, 238, 0});
    label.setFont(ui::systemFont(13));
    label.setNumberOfLines(0);
    label.setText(text(NoBlanks, state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(label.textHeight(238));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LabelTextHeight)->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
