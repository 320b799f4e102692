#pragma once
// Runs the registered benchmarks inside an application object (offscreen unless a
// platform is set), for benchmarks that make views or use the event loop.
#include <QApplication>
#include <benchmark/benchmark.h>

inline int runBenchmarksInApplication(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
