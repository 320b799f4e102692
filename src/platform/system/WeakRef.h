#pragma once
#include <QObject>
#include <QPointer>
#include <type_traits>
#include <utility>

namespace ui {

// A reference that does not own what it points to: delegates, data sources, the owner a
// pending task or answer belongs to.
//
// When the target is a QObject (a delegate interface implemented by a screen, say), the
// reference reads as nullptr as soon as that object is destroyed, so a late call never
// reaches freed memory. A target that is no QObject cannot be watched: it is held as a
// plain pointer, and whoever set it keeps it alive for as long as it is set.
//
// Copies watch the same target; capture one in a callback to guard the callback.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { reset(target); }  // NOLINT: converts like the pointer it stands for
    WeakRef& operator=(T* target)
    {
        reset(target);
        return *this;
    }

    void reset(T* target = nullptr)
    {
        target_ = target;
        guard_ = asObject(target);
        watched_ = guard_ != nullptr;
    }

    // The target, or nullptr when none was set or a watched target has gone.
    T* get() const { return expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }  // NOLINT

    // True only when a watched target was set and has been destroyed since. An empty
    // reference never expires: work guarded by "no owner" runs unconditionally.
    bool expired() const { return watched_ && guard_.isNull(); }

private:
    static QObject* asObject(T* target)
    {
        if constexpr (std::is_base_of_v<QObject, T>)
            return target;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<QObject*>(target);
        else
            return nullptr;
    }

    T* target_ = nullptr;
    QPointer<QObject> guard_;
    bool watched_ = false;
};

// The callback guard: a callable that runs fn with whatever it is called with while owner
// lives, and does nothing once owner has been destroyed (a callback that returns a value then
// returns the value's default). Capture `this` in fn and let the guard stand for it. With no
// owner fn always runs, as with an empty WeakRef.
template <class Owner, class Fn> auto guard(Owner* owner, Fn fn)
{
    return [ref = WeakRef<Owner>(owner), call = std::move(fn)](auto&&... args) {
        using Result = decltype(call(std::forward<decltype(args)>(args)...));
        if (ref.expired())
            return Result();
        return call(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace ui
