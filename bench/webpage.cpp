// Service HTML on its way to the web view: the sanitizer (run off the main thread for long
// pages) and what is left for the main thread, setting the sanitized page into the browser
// and laying it out whole. Shapes: paragraphs, one long table, tables nested 30 deep, and a
// flood of small elements; sizes 1 KB, 100 KB and 4 MB. The main-thread part must stay under
// 100 ms for every shape and size. BM_UnsanitizedLayout shows the same work without the
// sanitizer for the smaller shapes (a page nested 30 deep never finishes there).
#include "BenchApplication.h"
#include "platform/data/HtmlSanitizer.h"

#include <QCoreApplication>
#include <QString>
#include <QTextBrowser>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

enum Shape { Paragraphs = 0, LongTable = 1, NestedTables = 2, SmallElements = 3 };

QString page(Shape shape, qsizetype bytes)
{
    QString body;
    switch (shape) {
    case Paragraphs:
        while (body.size() * 3 < bytes)
            body += QStringLiteral("<p>驾校位于成都市锦江区，教练车辆齐全，学车流程透明，场内设五项练习区。</p>");
        break;
    case LongTable:
        body = QStringLiteral("<table border=\"1\">");
        while (body.size() * 2 < bytes)
            body += QStringLiteral("<tr><td>普通班</td><td>C1手动挡</td><td>4200元</td><td>72学时</td></tr>");
        body += QStringLiteral("</table>");
        break;
    case NestedTables: {
        // Thirty levels, then the rest of the size as cells of the innermost table.
        QString open, close;
        for (int i = 0; i < 30; ++i) {
            open += QStringLiteral("<table border=\"1\"><tr><td>第%1层").arg(i);
            close += QStringLiteral("</td></tr></table>");
        }
        QString inner;
        while ((open.size() + inner.size() + close.size()) * 2 < bytes)
            inner += QStringLiteral("<table><tr><td>格</td><td>格</td></tr></table>");
        body = open + inner + close;
        break;
    }
    case SmallElements:
        while (body.size() < bytes)
            body += QStringLiteral("<b onclick=\"x()\">字</b><i>斜</i><span>跨</span>");
        break;
    }
    return QStringLiteral("<html><head><title>介绍</title></head><body>") + body + QStringLiteral("</body></html>");
}

void BM_Sanitize(benchmark::State& state, Shape shape)
{
    const QString html = page(shape, state.range(0));
    qsizetype out = 0;
    for (auto _ : state) {
        const QString clean = ui::HtmlSanitizer::sanitize(html);
        out = clean.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["in_chars"] = double(html.size());
    state.counters["out_chars"] = double(out);
}

// Sets the page into a shown browser of the school page's width, lets the events that follow
// run and asks for the document's height, which lays it out whole.
double showPage(QTextBrowser& browser, const QString& html)
{
    browser.setHtml(html);
    QCoreApplication::processEvents();
    return browser.document()->size().height();
}

// The main thread's share: the sanitized page shown and laid out whole; without the
// sanitizer for the figures before it.
void BM_Layout(benchmark::State& state, Shape shape, bool sanitized)
{
    const QString html = page(shape, state.range(0));
    const QString shown = sanitized ? ui::HtmlSanitizer::sanitize(html) : html;
    QTextBrowser browser;
    browser.resize(320, 300);
    browser.show();
    double height = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(height = showPage(browser, shown));
    state.counters["out_chars"] = double(shown.size());
    state.counters["height"] = height;
}
void BM_MainThreadLayout(benchmark::State& state, Shape shape) { BM_Layout(state, shape, true); }
void BM_UnsanitizedLayout(benchmark::State& state, Shape shape) { BM_Layout(state, shape, false); }

#define WEB_SIZES ->Arg(1 << 10)->Arg(100 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond)
BENCHMARK_CAPTURE(BM_Sanitize, paragraphs, Paragraphs) WEB_SIZES;
BENCHMARK_CAPTURE(BM_Sanitize, long_table, LongTable) WEB_SIZES;
BENCHMARK_CAPTURE(BM_Sanitize, nested_tables_30, NestedTables) WEB_SIZES;
BENCHMARK_CAPTURE(BM_Sanitize, small_elements, SmallElements) WEB_SIZES;
BENCHMARK_CAPTURE(BM_MainThreadLayout, paragraphs, Paragraphs) WEB_SIZES;
BENCHMARK_CAPTURE(BM_MainThreadLayout, long_table, LongTable) WEB_SIZES;
BENCHMARK_CAPTURE(BM_MainThreadLayout, nested_tables_30, NestedTables) WEB_SIZES;
BENCHMARK_CAPTURE(BM_MainThreadLayout, small_elements, SmallElements) WEB_SIZES;
BENCHMARK_CAPTURE(BM_UnsanitizedLayout, paragraphs, Paragraphs)->Arg(100 << 10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnsanitizedLayout, long_table, LongTable)->Arg(100 << 10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
