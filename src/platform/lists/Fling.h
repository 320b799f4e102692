#pragma once
#include "platform/system/Timer.h"

#include <QObject>
#include <functional>
#include <memory>

namespace ui {

// The glide a scrolling surface makes after a quick drag: it learns the finger's speed from
// the drag's last moves and, once the finger lifts, keeps moving the content by that speed,
// slowing down until it stops. Runs on the scheduler, so tests drive it with the clock.
class Fling {
public:
    // `step` moves the content by (dx, dy) points and returns false when it cannot go on
    // (an edge was met).
    using Step = std::function<bool(float dx, float dy)>;

    Fling(Step step, QObject* owner);
    ~Fling();

    // The drag started: forgets the previous speed and stops a glide under way.
    void begin();
    // The drag moved the content by (dx, dy) points since its start.
    void track(float dx, float dy);
    // The finger lifted: glides when it was still moving. Returns true when a glide started.
    bool release();
    void stop();
    bool isGliding() const;

private:
    void frame();

    Step step_;
    std::unique_ptr<Timer> timer_;
    qint64 lastTime_ = 0;
    float lastX_ = 0, lastY_ = 0;
    float vx_ = 0, vy_ = 0;  // points per millisecond
};

}  // namespace ui
