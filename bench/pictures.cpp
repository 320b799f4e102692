// Forty distinct 10 MB pictures through the picture loader into 60 x 60 logo views, as a list
// of schools scrolled through: the time until all show, the longest the main thread was kept
// from its events meanwhile, and what memory and disk hold afterwards.
#include "BenchApplication.h"
#include "platform/data/FileSystem.h"
#include "platform/data/ImageLoader.h"
#include "platform/views/ImageView.h"
#include "standin/ServiceStandin.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kPictures = 40;

// A 10 MB PNG: 1600 x 1600 pixels of noise, which no compression shrinks.
QByteArray tenMegabytePicture()
{
    QImage image(1600, 1600, QImage::Format_ARGB32);
    QRandomGenerator random(1025);
    for (int y = 0; y < image.height(); ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.width());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(0);
    writer.write(image);
    return bytes;
}

qint64 statusKB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

qint64 folderBytes(const QString& path)
{
    qint64 total = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void BM_FortyLargePicturesIntoLogoViews(benchmark::State& state)
{
    static const QByteArray body = tenMegabytePicture();
    standin::ServiceStandin standin;
    standin.setOverride([](const standin::Request&) {
        standin::Reply reply;
        reply.contentType = "image/png";
        reply.body = body;
        return reply;
    });
    if (standin.start(0) == 0) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    ui::ImageLoader& loader = ui::ImageLoader::shared();
    const qint64 residentBeforeKB = statusKB("VmRSS:");
    qint64 longestStallMs = 0;
    int round = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        ui::FileSystem::setHomeDirectory(home.path());
        loader.clearMemoryCache();
        std::vector<std::unique_ptr<ui::ImageView>> views;
        int done = 0;
        // The main thread's longest gap between two ticks of a 5 ms timer.
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] { longestStallMs = std::max(longestStallMs, sinceTick.restart()); });
        ticks.start(5);
        for (int i = 0; i < kPictures; ++i) {
            views.push_back(std::make_unique<ui::ImageView>(ui::Rect{0, 0, 60, 60}));
            loader.setImage(views.back().get(), standin.rootUrl() + QStringLiteral("/logos/%1/%2.png").arg(round).arg(i),
                            ui::Image(), [&](const ui::Image&) { ++done; });
        }
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (done == kPictures)
                loop.quit();
        });
        check.start(1);
        loop.exec();
        ticks.stop();
        state.PauseTiming();
        state.counters["disk cache MB"] = double(folderBytes(ui::FileSystem::cachesDirectory())) / (1024 * 1024);
        state.counters["memory cache MB"] = double(loader.memoryCacheBytes()) / (1024 * 1024);
        views.clear();
        ++round;
        state.ResumeTiming();
    }
    state.counters["picture MB"] = double(body.size()) / (1024 * 1024);
    state.counters["resident growth MB"] = double(statusKB("VmRSS:") - residentBeforeKB) / 1024;
    state.counters["peak resident MB"] = double(statusKB("VmHWM:")) / 1024;
    state.counters["longest stall ms"] = double(longestStallMs);
}
BENCHMARK(BM_FortyLargePicturesIntoLogoViews)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
