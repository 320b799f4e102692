#pragma once
// What a person feels of a list: the work is done one step per turn of the event loop, as
// frames come, and each turn (the step and every event it brought: timers a row scheduled,
// deferred deletes, the repaint of a shown view) is one frame. The benchmark reports the cost
// per row and the worst frame, not only the mean.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

class FrameTimes {
public:
    // A frame's budget at 60 frames a second.
    static constexpr double kFrameSeconds = 1.0 / 60;

    void add(double seconds)
    {
        total_ += seconds;
        worst_ = std::max(worst_, seconds);
        if (seconds > kFrameSeconds)
            ++late_;
    }

    // Runs `step` once per turn of the event loop until it returns false (that call does no
    // work); each turn from one step to the next is a frame.
    void run(const std::function<bool()>& step)
    {
        QEventLoop loop;
        QTimer turn;
        turn.setInterval(0);
        QElapsedTimer clock;
        bool stepped = false;
        QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
            if (stepped)
                add(double(clock.nsecsElapsed()) / 1e9);
            clock.start();
            stepped = step();
            if (!stepped) {
                turn.stop();
                loop.quit();
            }
        });
        turn.start();
        loop.exec();
    }

    // Times one frame of work done at once (a tab press, an answer's arrival), the events it
    // leaves queued included.
    void runOnce(const std::function<void()>& work)
    {
        bool done = false;
        run([&] {
            if (done)
                return false;
            work();
            done = true;
            return true;
        });
    }

    // Counters: microseconds per row over every frame (`rows` rows per iteration), the worst
    // frame in milliseconds and how many frames ran over their budget per iteration; their
    // names start with `prefix` when one benchmark reports several kinds of frame.
    void report(benchmark::State& state, double rows, const std::string& prefix = {}) const
    {
        const double iterations = std::max<double>(1, double(state.iterations()));
        state.counters[prefix + "us_per_row"] = rows > 0 ? total_ / (rows * iterations) * 1e6 : 0;
        state.counters[prefix + "worst_frame_ms"] = worst_ * 1e3;
        state.counters[prefix + "late_frames"] = double(late_) / iterations;
        state.counters["rows"] = rows;
    }

private:
    double total_ = 0;
    double worst_ = 0;
    long long late_ = 0;
};

// Scrolls a table (any view with contentSize(), frame() and setContentOffset()) from its top
// to its end and back to the top, `step` points per frame, as a finger drag gives.
template <typename Table>
void scrollEndToEnd(FrameTimes& times, Table& table, float step)
{
    const float end = table.contentSize().height - table.frame().height;
    float y = 0;
    bool back = false;
    times.run([&] {
        if (back)
            return false;
        y += step;
        if (y > end) {
            y = 0;
            back = true;
        }
        table.setContentOffset({0, y});
        return true;
    });
}

// The benchmark's loop for a list on screen: each iteration scrolls it end to end, `step`
// points per frame; the counters are FrameTimes' for `rows` rows.
template <typename Table>
void scrollEveryIteration(benchmark::State& state, Table& table, float step, double rows)
{
    table.show();
    FrameTimes frames;
    for (auto _ : state)
        scrollEndToEnd(frames, table, step);
    frames.report(state, rows);
}

// The row counts every list benchmark runs at, so growth shows.
inline void listSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Arg(10000);
}
