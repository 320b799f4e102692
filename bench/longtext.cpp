// What a long text costs where it is shown: a label painted with a text of 100, 10,000 and
// 200,000 characters (one line, two lines, and a box of many lines as a row's text has), and
// the height of a notification's and a complaint's row measured for such a text. Past what a
// label or a row can show, the time should stay flat however long the text.
#include "BenchApplication.h"
#include "account/KTNotificationModels.h"
#include "account/NoticeRecord.h"
#include "platform/views/Font.h"
#include "platform/views/Label.h"
#include "schools/KTMyComplaintViewController.h"

#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

// A service text stretched to the length, as a long answer brings it.
QString longText(qsizetype length)
{
    const QString piece = QStringLiteral("训练场北区明天全天封闭维修，当天预约的课时顺延，教练会电话通知调整后的时间。");
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

struct LabelShape {
    int lines;
    ui::Rect frame;
};
const LabelShape kOneLine{1, {0, 0, 238, 21}};
const LabelShape kTwoLines{2, {0, 0, 238, 40}};
const LabelShape kRowBox{0, {0, 0, 280, 200}};

// The same label painted again and again, as a screen repaints while it scrolls.
void BM_LabelPaint(benchmark::State& state, LabelShape shape)
{
    ui::Label label(shape.frame);
    label.setFont(ui::systemFont(14));
    label.setNumberOfLines(shape.lines);
    label.setText(longText(state.range(0)));
    QImage image(int(shape.frame.width), int(shape.frame.height), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        label.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
// A label painted with a text it has not shown before (two texts taken in turn).
void BM_LabelFirstPaint(benchmark::State& state, LabelShape shape)
{
    ui::Label label(shape.frame);
    label.setFont(ui::systemFont(14));
    label.setNumberOfLines(shape.lines);
    const QString texts[2] = {longText(state.range(0)), QStringLiteral("新") + longText(state.range(0) - 1)};
    QImage image(int(shape.frame.width), int(shape.frame.height), QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        label.setText(texts[turn ^= 1]);
        image.fill(Qt::white);
        label.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void lengths(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(10000)->Arg(200000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_LabelPaint, one_line, kOneLine)->Apply(lengths);
BENCHMARK_CAPTURE(BM_LabelPaint, two_lines, kTwoLines)->Apply(lengths);
BENCHMARK_CAPTURE(BM_LabelPaint, row_box, kRowBox)->Apply(lengths);
BENCHMARK_CAPTURE(BM_LabelFirstPaint, one_line, kOneLine)->Apply(lengths);
BENCHMARK_CAPTURE(BM_LabelFirstPaint, two_lines, kTwoLines)->Apply(lengths);
BENCHMARK_CAPTURE(BM_LabelFirstPaint, row_box, kRowBox)->Apply(lengths);

// A notification's row height from a notice just read (its content's growth over one line).
void BM_NotificationRowHeight(benchmark::State& state)
{
    NoticeRecord record;
    record.str_Content = longText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(KTNotificationModels::modelsWithRecord(record).aViewHeight);
}
BENCHMARK(BM_NotificationRowHeight)->Apply(lengths);

// A complaint's text height, which its row's height adds to.
void BM_ComplaintRowHeight(benchmark::State& state)
{
    const QString text = longText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(KTMyComplaintViewController::textHeight(text));
}
BENCHMARK(BM_ComplaintRowHeight)->Apply(lengths);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
