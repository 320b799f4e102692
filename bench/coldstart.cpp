// Cold start: from starting a process to the first frame of its window, offscreen.
//
//   BM_ColdStartApplication  the application binary (drivingschool) on a second launch, so
//                            its first frame is the root screen; it quits after that frame.
//   BM_ColdStartBareWindow   a bare Qt Widgets program that shows one window and quits after
//                            its first frame (this binary, started with --bare-window).
//
// Each iteration spawns a fresh process and times it until it has exited. Both programs
// load the same shared libraries (this binary links the application too), so the difference
// is what the application itself does before its first frame. The application binary is
// looked for next to this one; BENCH_APP_BINARY overrides that.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// --- the bare program ---

class FirstFrameWindow : public QWidget {
protected:
    bool event(QEvent* e) override
    {
        const bool result = QWidget::event(e);
        if (e->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return result;
    }

private:
    bool quitting_ = false;
};

int runBareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstFrameWindow window;
    window.resize(320, 568);
    window.setAutoFillBackground(true);
    window.show();
    return app.exec();
}

// --- spawning ---

QString selfPath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString applicationPath()
{
    const QString fromEnv = qEnvironmentVariable("BENCH_APP_BINARY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QFileInfo(selfPath()).dir().filePath(QStringLiteral("drivingschool"));
}

QProcessEnvironment offscreenEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        static QTemporaryDir runtime;  // Qt wants one (mode 0700) and warns on every start without
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    }
    if (!home.isEmpty())
        env.insert(QStringLiteral("APP_HOME"), home);
    return env;
}

// Runs the program to its end; the elapsed wall time in seconds, or a negative value when it
// did not start or did not exit cleanly.
double timedRun(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return -1;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return seconds;
}

void runSpawns(benchmark::State& state, const QString& program, const QStringList& args,
               const QProcessEnvironment& env)
{
    for (auto _ : state) {
        const double seconds = timedRun(program, args, env);
        if (seconds < 0) {
            state.SkipWithError("the program did not start, or did not quit cleanly after its first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ColdStartApplication(benchmark::State& state)
{
    const QString program = applicationPath();
    if (!QFileInfo(program).isExecutable()) {
        state.SkipWithError("application binary not found (build drivingschool or set BENCH_APP_BINARY)");
        return;
    }
    // A home of its own; one run first so that the measured runs are second launches (no
    // welcome pages: the first frame is the root screen's).
    QTemporaryDir home;
    const QProcessEnvironment env = offscreenEnvironment(home.path());
    const QStringList args{QStringLiteral("--exit-after-first-frame")};
    if (timedRun(program, args, env) < 0) {
        state.SkipWithError("the first launch failed");
        return;
    }
    runSpawns(state, program, args, env);
}
BENCHMARK(BM_ColdStartApplication)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ColdStartBareWindow(benchmark::State& state)
{
    runSpawns(state, selfPath(), {QStringLiteral("--bare-window")}, offscreenEnvironment(QString()));
}
BENCHMARK(BM_ColdStartBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--bare-window") == 0)
            return runBareWindow(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
