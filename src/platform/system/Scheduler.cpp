#include "platform/system/Scheduler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace ui {

Scheduler& Scheduler::instance()
{
    static Scheduler scheduler;
    return scheduler;
}

qint64 Scheduler::now() const
{
    return manual_ ? manualNow_ : QDateTime::currentMSecsSinceEpoch();
}

Scheduler::Id Scheduler::schedule(int ms, std::function<void()> fn, bool repeats, QObject* guard)
{
    const Id id = next_++;
    Task task;
    task.interval = std::max(0, ms);
    task.due = now() + task.interval;
    task.repeats = repeats;
    task.guard = guard;
    task.fn = std::move(fn);
    auto [it, inserted] = tasks_.emplace(id, std::move(task));
    arm(id, it->second);
    return id;
}

void Scheduler::arm(Id id, Task& task)
{
    if (manual_)
        return;
    if (!task.timer) {
        // A cancelled timer goes by deleteLater (it may be the one firing); the application
        // object takes any that are still waiting for that when it ends.
        task.timer = new QTimer(QCoreApplication::instance());
        task.timer->setSingleShot(!task.repeats);
        QObject::connect(task.timer, &QTimer::timeout, [this, id] { fire(id); });
    }
    task.timer->start(task.interval);
}

void Scheduler::fire(Id id)
{
    auto it = tasks_.find(id);
    if (it == tasks_.end())
        return;
    Task& task = it->second;
    if (task.guard.expired()) {
        cancel(id);
        return;
    }
    std::function<void()> fn = task.fn;
    if (task.repeats) {
        task.due += std::max(1, task.interval);
    } else {
        cancel(id);
    }
    if (fn)
        fn();
}

void Scheduler::cancel(Id id)
{
    auto it = tasks_.find(id);
    if (it == tasks_.end())
        return;
    if (it->second.timer) {
        it->second.timer->stop();
        it->second.timer->deleteLater();
    }
    tasks_.erase(it);
}

bool Scheduler::isScheduled(Id id) const
{
    return tasks_.count(id) != 0;
}

bool Scheduler::hasPendingOnce() const
{
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [](const auto& entry) { return !entry.second.repeats && !entry.second.guard.expired(); });
}

void Scheduler::setManualClock(bool manual)
{
    if (manual == manual_)
        return;
    manual_ = manual;
    if (manual) {
        manualNow_ = QDateTime::currentMSecsSinceEpoch();
        for (auto& [id, task] : tasks_) {
            if (task.timer) {
                task.timer->stop();
                task.timer->deleteLater();
                task.timer = nullptr;
            }
            task.due = manualNow_ + task.interval;
        }
    } else {
        for (auto& [id, task] : tasks_)
            arm(id, task);
    }
}

void Scheduler::advance(qint64 ms)
{
    const qint64 target = manualNow_ + std::max<qint64>(0, ms);
    for (;;) {
        Id dueId = 0;
        qint64 dueAt = target + 1;
        for (const auto& [id, task] : tasks_) {
            if (task.due <= target && task.due < dueAt) {
                dueAt = task.due;
                dueId = id;
            }
        }
        if (!dueId)
            break;
        manualNow_ = std::max(manualNow_, dueAt);
        fire(dueId);
    }
    manualNow_ = target;
}

void Scheduler::reset()
{
    for (auto& [id, task] : tasks_) {
        if (task.timer) {
            task.timer->stop();
            task.timer->deleteLater();
        }
    }
    tasks_.clear();
    manualNow_ = QDateTime::currentMSecsSinceEpoch();
}

void Scheduler::setNow(qint64 msSinceEpoch)
{
    if (!manual_) {
        qWarning("Scheduler::setNow: only the manual clock can be set");
        return;
    }
    const qint64 shift = msSinceEpoch - manualNow_;
    for (auto& [id, task] : tasks_)
        task.due += shift;
    manualNow_ = msSinceEpoch;
}

Scheduler::Id after(double seconds, std::function<void()> fn, QObject* guard)
{
    return Scheduler::instance().schedule(int(std::lround(seconds * 1000)), std::move(fn), false, guard);
}

}  // namespace ui
