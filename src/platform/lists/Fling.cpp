#include "platform/lists/Fling.h"

#include <cmath>

namespace ui {

namespace {
constexpr int kFrameMs = 16;
// Speed kept per frame, as the phone's normal deceleration does (0.998 per millisecond).
constexpr float kDecay = 0.968f;
constexpr float kSlowest = 0.02f;    // points per millisecond: below this the glide ends
constexpr qint64 kStillMs = 100;     // a finger resting this long before lifting flings nothing
}  // namespace

Fling::Fling(Step step, QObject* owner) : step_(std::move(step))
{
    timer_ = std::make_unique<Timer>(kFrameMs / 1000.0, [this](Timer*) { frame(); }, true, owner);
}

Fling::~Fling() = default;

void Fling::begin()
{
    stop();
    lastTime_ = Scheduler::instance().now();
    lastX_ = lastY_ = 0;
    vx_ = vy_ = 0;
}

void Fling::track(float dx, float dy)
{
    const qint64 now = Scheduler::instance().now();
    const qint64 elapsed = now - lastTime_;
    if (elapsed > 0) {
        // Smoothed, so one uneven move does not decide the glide.
        const float nx = (dx - lastX_) / float(elapsed);
        const float ny = (dy - lastY_) / float(elapsed);
        vx_ = elapsed >= kStillMs ? nx : (vx_ + nx * 3) / 4;
        vy_ = elapsed >= kStillMs ? ny : (vy_ + ny * 3) / 4;
    }
    lastTime_ = now;
    lastX_ = dx;
    lastY_ = dy;
}

bool Fling::release()
{
    if (Scheduler::instance().now() - lastTime_ >= kStillMs)
        vx_ = vy_ = 0;
    if (std::hypot(vx_, vy_) < kSlowest)
        return false;
    timer_->setFireDateAfter(kFrameMs / 1000.0);
    return true;
}

void Fling::stop()
{
    timer_->setFireDateDistantFuture();
    vx_ = vy_ = 0;
}

bool Fling::isGliding() const
{
    return timer_->isRunning();
}

void Fling::frame()
{
    const float dx = vx_ * kFrameMs;
    const float dy = vy_ * kFrameMs;
    vx_ *= kDecay;
    vy_ *= kDecay;
    if (!step_(dx, dy) || std::hypot(vx_, vy_) < kSlowest)
        stop();
}

}  // namespace ui
