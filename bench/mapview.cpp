// Cost of drawing a map of 500 pins, and of moving its region and drawing it again.
#include "BenchApplication.h"
#include "platform/views/MapView.h"

#include <QImage>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// 500 pins scattered over about 0.2 x 0.2 degrees, a city's worth of places.
void addPins(ui::MapView& map)
{
    QRandomGenerator random(1025);
    for (int i = 0; i < 500; ++i) {
        const double lat = 30.56 + (random.generateDouble() - 0.5) * 0.2;
        const double lon = 104.06 + (random.generateDouble() - 0.5) * 0.2;
        map.addAnnotation(std::make_shared<ui::PointAnnotation>(ui::LocationCoordinate2D{lat, lon},
                                                                QStringLiteral("驾校%1").arg(i)));
    }
    map.selectAnnotation(map.annotations().last(), false);
}

void BM_DrawThenMoveAndDrawAgain(benchmark::State& state)
{
    ui::MapView map(ui::Rect{0, 0, 320, 504});
    addPins(map);
    map.viewWillAppear();
    const ui::CoordinateRegion whole{{30.56, 104.06}, {0.2, 0.2}};
    const ui::CoordinateRegion moved{{30.60, 104.10}, {0.1, 0.1}};
    QImage image(320, 504, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map.setRegion(whole, false);
        map.render(&image);
        map.setRegion(moved, false);
        map.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pins"] = double(map.annotations().size());
}
BENCHMARK(BM_DrawThenMoveAndDrawAgain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
