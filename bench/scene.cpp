// Cost of reading a scene file, of making a screen's view tree from it, and of loading a cell
// from a view file (done for every new row).
#include "BenchApplication.h"
#include "platform/data/Bundle.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/Storyboard.h"
#include "platform/navigation/ViewController.h"
#include "platform/scenes/ViewLoader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

class BenchScreen : public ui::ViewController {
public:
    BenchScreen()
    {
        registerAction(QStringLiteral("buttonClicked"), [](ui::View*) {});
    }
};
UI_REGISTER_VIEW_CONTROLLER(BenchScreen);

// A screen of 41 elements: a header, a form of labelled rows, a grid of buttons, a footer.
QString benchScene()
{
    QString text = QStringLiteral(
        "scene title=\"测试\"\n"
        "segue SEGUE_PUSH_Next push BenchScreen\n"
        "view background=#F2F2F2\n"
        "  view frame=0,0,320,64 background=#2A9BE8\n"
        "    label frame=60,20,200,44 text=\"预约考试\" font=18,bold color=#FFFFFF align=center outlet=lab_Title\n"
        "    button frame=0,20,44,44 tag=19911022 image=bench_back title=\"返回\" action=buttonClicked\n"
        "  view frame=0,74,320,220 background=white border=1,#DDDDDD\n");
    for (int i = 0; i < 7; ++i) {
        text += QStringLiteral("    label frame=10,%1,80,30 text=\"第%2项\" font=15 color=#333333\n").arg(i * 30).arg(i);
        text += QStringLiteral("    label frame=100,%1,210,30 tag=%2 font=14 color=#666666 lines=2 outlet=lab_Value%3\n")
                    .arg(i * 30)
                    .arg(100 + i)
                    .arg(i);
        text += QStringLiteral("    imageview frame=290,%1,20,20 image=bench_arrow mode=center\n").arg(i * 30 + 5);
    }
    text += QStringLiteral("  view frame=0,300,320,200\n");
    for (int i = 0; i < 12; ++i) {
        text += QStringLiteral("    button frame=%1,%2,70,40 tag=%3 title=\"按钮%4\" titleColor=#333333 "
                               "titleColor.highlighted=#2A9BE8 background=white radius=4 border=1,#CCCCCC "
                               "action=buttonClicked\n")
                    .arg(10 + (i % 4) * 77)
                    .arg(10 + (i / 4) * 50)
                    .arg(200 + i)
                    .arg(i);
    }
    text += QStringLiteral(
        "  button frame=10,510,300,44 title=\"下一步\" titleColor=#FFFFFF background=#2A9BE8 radius=4 "
        "segue=SEGUE_PUSH_Next\n"
        "  label frame=10,556,300,12 text=\"说明\" font=10 color=#999999 align=center\n");
    return text;
}

const char* kCell =
    "view frame=0,0,320,60 background=white\n"
    "  imageview frame=10,10,40,40 image=bench_head radius=20 clips\n"
    "  label frame=60,8,180,20 font=15 outlet=lab_Name\n"
    "  label frame=60,32,180,20 font=12 color=#999999 outlet=lab_Detail\n"
    "  button frame=250,15,60,30 title=\"预约\" titleColor=#FFFFFF background=#2A9BE8 radius=4 action=orderClicked\n"
    "  view frame=0,59,320,1 background=#DDDDDD\n";

struct Fixture {
    Fixture()
    {
        QDir(dir.path()).mkpath(QStringLiteral("images"));
        auto write = [this](const QString& relative, const QString& text) {
            const QString path = QDir(dir.path()).filePath(relative);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(text.toUtf8());
            return path;
        };
        scenePath = write(QStringLiteral("storyboard/Bench/BenchScreen.scene"), benchScene());
        write(QStringLiteral("views/BenchCell.view"), QString::fromLatin1(kCell));
        for (const char* name : {"bench_back", "bench_arrow", "bench_head"}) {
            QImage image(40, 40, QImage::Format_ARGB32);
            image.fill(Qt::gray);
            image.save(QDir(dir.path()).filePath(QStringLiteral("images/%1.png").arg(QLatin1String(name))));
        }
        ui::Bundle::main().setSearchRoots(QStringList{dir.path()} + ui::Bundle::main().searchRoots());
    }
    QTemporaryDir dir;
    QString scenePath;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ReadSceneFile(benchmark::State& state)
{
    const QString path = fixture().scenePath;
    int elements = 0;
    for (auto _ : state) {
        QString error;
        auto file = ui::SceneFile::load(path, ui::SceneFile::Kind::Scene, &error);
        if (!file) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        elements = file->elementCount();
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_ReadSceneFile);

// A screen from an already read scene, its view made and laid out, as a push does.
void BM_InstantiateScene(benchmark::State& state)
{
    fixture();
    ui::Storyboard* board = ui::Storyboard::storyboardWithName(QStringLiteral("Bench"));
    for (auto _ : state) {
        std::unique_ptr<ui::ViewController> screen(
            board->instantiateViewControllerWithIdentifier(QStringLiteral("BenchScreen")));
        if (!screen) {
            state.SkipWithError(ui::Storyboard::lastError().toUtf8().constData());
            return;
        }
        ui::View* view = screen->view();
        view->setFrame({0, 0, 320, 568});
        benchmark::DoNotOptimize(view->viewWithTag(211));
    }
}
BENCHMARK(BM_InstantiateScene)->Unit(benchmark::kMicrosecond);

// The same, painted once into a picture (what the first frame on screen costs).
void BM_InstantiateSceneAndPaint(benchmark::State& state)
{
    fixture();
    ui::Storyboard* board = ui::Storyboard::storyboardWithName(QStringLiteral("Bench"));
    for (auto _ : state) {
        std::unique_ptr<ui::ViewController> screen(
            board->instantiateViewControllerWithIdentifier(QStringLiteral("BenchScreen")));
        ui::View* view = screen->view();
        view->setFrame({0, 0, 320, 568});
        benchmark::DoNotOptimize(view->grab());
    }
}
BENCHMARK(BM_InstantiateSceneAndPaint)->Unit(benchmark::kMicrosecond);

void BM_LoadCellFromViewFile(benchmark::State& state)
{
    fixture();
    ui::ViewController owner;
    owner.registerAction(QStringLiteral("orderClicked"), [](ui::View*) {});
    for (auto _ : state) {
        std::unique_ptr<ui::View> cell(ui::ViewLoader::load(QStringLiteral("BenchCell"), &owner));
        if (!cell) {
            state.SkipWithError(ui::ViewLoader::lastError().toUtf8().constData());
            return;
        }
    }
}
BENCHMARK(BM_LoadCellFromViewFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
