// Cold start: from starting a process to the first frame of its window, offscreen.
//
//   BM_ColdStartApplication  the application binary (drivingschool) on a second launch, so
//                            its first frame is the root screen; it quits after that frame.
//   BM_ColdStartBareWindow   a bare Qt Widgets program that shows one window and quits after
//                            its first frame (this binary, started with --bare-window). It
//                            loads the shared libraries this binary links (the application's
//                            among them), so the difference to the application is what the
//                            application itself does before its first frame.
//   BM_ColdStartBareProgram  the same window in a program that links Qt Widgets alone
//                            (coldstart_bare, built beside this binary): the difference to the
//                            application is the whole process's, libraries included.
//
// Each iteration spawns a fresh process and times it until it has exited; the counter
// peak_MiB is the process's peak resident memory (the mean over the iterations). Run the
// three side by side (the default) and compare medians of several runs. The application
// binary is looked for next to this one; BENCH_APP_BINARY overrides that.
#include "BareWindow.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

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

QString bareProgramPath()
{
    return QFileInfo(selfPath()).dir().filePath(QStringLiteral("coldstart_bare"));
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

struct Run {
    double seconds = -1;  // negative when the program did not start or did not exit cleanly
    double peakMiB = 0;
};

// Runs the program to its end, its output discarded: the elapsed wall time and its peak
// resident memory.
Run timedRun(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    std::vector<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString& arg : args)
        argBytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& arg : argBytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (const QString& entry : env.toStringList())
        envBytes.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& entry : envBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.seconds = seconds;
    run.peakMiB = double(usage.ru_maxrss) / 1024;
    return run;
}

void runSpawns(benchmark::State& state, const QString& program, const QStringList& args,
               const QProcessEnvironment& env)
{
    double peakMiB = 0;
    for (auto _ : state) {
        const Run run = timedRun(program, args, env);
        if (run.seconds < 0) {
            state.SkipWithError("the program did not start, or did not quit cleanly after its first frame");
            return;
        }
        state.SetIterationTime(run.seconds);
        peakMiB += run.peakMiB;
    }
    state.counters["peak_MiB"] = benchmark::Counter(peakMiB, benchmark::Counter::kAvgIterations);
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
    if (timedRun(program, args, env).seconds < 0) {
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

void BM_ColdStartBareProgram(benchmark::State& state)
{
    const QString program = bareProgramPath();
    if (!QFileInfo(program).isExecutable()) {
        state.SkipWithError("coldstart_bare not found beside this binary");
        return;
    }
    runSpawns(state, program, {}, offscreenEnvironment(QString()));
}
BENCHMARK(BM_ColdStartBareProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
