#pragma once
// Routines: C++20 coroutines that wait across frames and resume on the main thread.
//
//   Routine Blink() {
//       for (int i = 0; i < 3; ++i) { Toggle(); co_await WaitSeconds{0.1f}; }
//   }
//   StartRoutine(Blink());   // runs up to the first wait inside this call
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds { float seconds; };      // scaled time: frozen while the time scale is 0
struct WaitRealSeconds { float seconds; };  // unscaled time
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

// Identifies a started routine; empty when none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};
// Waits until another started routine has finished or was stopped.
struct WaitRoutine { RoutineHandle handle; };

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While, Nested, Other };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;
        Handle nested;
        RoutineHandle other;
        long frame = 0;  // frame in which the wait began
    };

    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitNextFrame);
        std::suspend_always await_transform(WaitEndOfFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(WaitRoutine w);
        // Awaiting a routine runs it in place; the caller goes on when it ends.
        std::suspend_always await_transform(Routine&& r);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    explicit operator bool() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

}  // namespace eng
