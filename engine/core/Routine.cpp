/*
 * Turns each co_await inside a routine into a record that can be polled. Every await_transform
 * overload fills the promise's Wait and returns suspend_always, so the coroutine stops there;
 * RoutineScheduler later reads the record and decides when to resume.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// Rethrows the current exception to learn its type, logs it and ends the process, so no failure
// travels on into the scheduler's resume call.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
    std::terminate();
}

namespace {
std::suspend_always Set(Routine::Wait& w, WaitKind kind) {
    // A fresh Wait drops the previous condition and deadline, so an overload has to call Set
    // before it fills its own fields.
    w = {};
    w.kind = kind;
    w.frame = Time::frameCount;
    return {};
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitNextFrame) { return Set(wait, WaitKind::NextFrame); }
std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) { return Set(wait, WaitKind::EndOfFrame); }
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    Set(wait, WaitKind::Seconds);
    wait.until = Time::time + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    Set(wait, WaitKind::RealSeconds);
    wait.until = Time::realtimeSinceStartup + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    Set(wait, WaitKind::Until);
    wait.condition = std::move(w.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    Set(wait, WaitKind::While);
    wait.condition = std::move(w.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRoutine w) {
    Set(wait, WaitKind::Other);
    wait.other = w.handle;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
    Set(wait, WaitKind::Nested);
    // Ownership of the coroutine frame moves into the wait record; RoutineScheduler::Advance takes
    // it out and destroys it when done.
    wait.nested = r.Release();
    return {};
}

}  // namespace eng
