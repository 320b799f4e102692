// Cost of drawing a map of 500 pins, and of moving its region and drawing it again; of
// adding and selecting pins one by one as the list map does (10, 1,000 and 10,000 records,
// the map holding at most its bound); of a drag and a zoom with the map drawn after each.
#include "BenchApplication.h"
#include "platform/views/MapView.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <vector>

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

// One pin per record, each selected as it is added.
void BM_AddAndSelectPins(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<std::shared_ptr<ui::PointAnnotation>> pins;
    for (int i = 0; i < count; ++i)
        pins.push_back(std::make_shared<ui::PointAnnotation>(
            ui::LocationCoordinate2D{30.56 + (i % 100) * 0.002, 104.06 + (i / 100) * 0.002}, QStringLiteral("驾校")));
    for (auto _ : state) {
        ui::MapView map(ui::Rect{0, 0, 320, 504});
        for (const auto& pin : pins) {
            if (!map.addAnnotation(pin))
                break;
            map.selectAnnotation(pin.get(), true);
        }
        state.counters["pins"] = double(map.annotations().size());
    }
}
BENCHMARK(BM_AddAndSelectPins)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A full map: a drag step and a wheel step, each drawn.
void BM_PanAndZoomFullMap(benchmark::State& state)
{
    ui::MapView map(ui::Rect{0, 0, 320, 504});
    QRandomGenerator random(1031);
    for (qsizetype i = 0; i < ui::MapView::kMaxAnnotations; ++i)
        map.addAnnotation(std::make_shared<ui::PointAnnotation>(
            ui::LocationCoordinate2D{30.56 + (random.generateDouble() - 0.5) * 0.2, 104.06 + (random.generateDouble() - 0.5) * 0.2},
            QStringLiteral("驾校")));
    map.viewWillAppear();
    map.setRegion({{30.56, 104.06}, {0.2, 0.2}}, false);
    QImage image(320, 504, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        const QPointF at(160, 250);
        const double dx = (step++ % 2) ? 20 : -20;
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, at + QPointF(dx, 0), at + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at + QPointF(dx, 0), at + QPointF(dx, 0), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&map, &press);
        QCoreApplication::sendEvent(&map, &move);
        QCoreApplication::sendEvent(&map, &release);
        map.render(&image);
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, dx > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&map, &wheel);
        map.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PanAndZoomFullMap)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
