/*
 * Keeps started routines as entries, each with a stack of coroutine frames whose last element is
 * the one to resume. Start runs a routine up to its first real wait; after that TickFrame and
 * TickEndOfFrame ask whether the wait is over and call Advance. Stopping destroys the frames at
 * once, or sets a flag when the routine is executing. Finished entries stay in the list until
 * Compact can erase them.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : entries) Destroy(*e);
    entries.clear();
}

void RoutineScheduler::Destroy(Entry& e) {
    // Innermost first: a nested frame may refer to locals of the routine that awaits it, so the
    // caller's frame has to go last.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
    e.finished = true;
}

// Finished entries are skipped even while they still sit in the list, so an id stops resolving as
// soon as its routine ends.
RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
    for (auto& e : entries)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = owner;
    if (owner) entry->ownerLife = owner->LifeTokenPtr();
    entry->name = std::move(name);
    entry->stack.push_back(h);
    // The entry lives on the heap, so this pointer stays good when a routine started from inside
    // Advance makes the vector reallocate.
    Entry* e = entry.get();
    entries.push_back(std::move(entry));
    RoutineHandle handle{e->id};
    // The first steps run inside the call that starts the routine.
    if (!Advance(*e)) {
        // During a tick the erase is left to the end of that tick.
        if (!ticking) Compact();
    }
    return handle;
}

bool RoutineScheduler::Advance(Entry& e) {
    while (!e.stack.empty()) {
        Routine::Handle top = e.stack.back();
        e.running = true;
        top.resume();
        e.running = false;
        // Stop may have been called from inside the routine itself; its frames can be destroyed
        // only now that it has suspended.
        if (e.cancelled) {
            Destroy(e);
            return false;
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            continue;  // the caller goes on at once
        }
        Routine::Wait& w = top.promise().wait;
        if (w.kind == WaitKind::Nested) {
            // Taking the handle out of the wait makes the stack its sole holder, so it is
            // destroyed once. When the child ends, the loop resumes the parent without another
            // readiness test.
            Routine::Handle child = std::exchange(w.nested, {});
            if (child) e.stack.push_back(child);
            continue;  // a nested routine starts inside the await
        }
        return true;
    }
    e.finished = true;
    return false;
}

namespace {
constexpr double WAIT_TOLERANCE = 1e-6;
}  // namespace

bool RoutineScheduler::Ready(const Entry& e) const {
    if (e.finished || e.cancelled || e.stack.empty()) return false;
    const Routine::Wait& w = e.stack.back().promise().wait;
    // Even WaitSeconds{0} begun in frame 10 resumes in frame 11 at the earliest.
    if (w.frame >= Time::frameCount) return false;  // began waiting this frame
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // Float frame steps fall a hair short of their sum (five 0.02f steps < 0.1f): a wait
        // within a microsecond of its end is over, not one frame late.
        case WaitKind::Seconds: return Time::time >= w.until - WAIT_TOLERANCE;
        case WaitKind::RealSeconds: return Time::realtimeSinceStartup >= w.until;
        case WaitKind::Until: return !w.condition || w.condition();
        case WaitKind::While: return !w.condition || !w.condition();
        // An empty or already finished handle is not running, so such a wait ends on the next
        // frame.
        case WaitKind::Other: return !IsRunning(w.other);
        case WaitKind::EndOfFrame:
        case WaitKind::Nested: return false;
    }
    return false;
}

void RoutineScheduler::TickFrame() {
    ++ticking;
    // Ids are copied because a resumed routine may start or stop others. Routines started during
    // the tick are not in the copy and wait for the next one.
    std::vector<uint64_t> ids;
    ids.reserve(entries.size());
    for (auto& e : entries) ids.push_back(e->id);
    for (uint64_t id : ids) {
        Entry* e = FindEntry(id);
        if (!e) continue;
        if (e->ownerLife && !e->ownerLife->alive) {
            Destroy(*e);
            continue;
        }
        if (Ready(*e)) Advance(*e);
    }
    --ticking;
    Compact();
}

void RoutineScheduler::TickEndOfFrame() {
    ++ticking;
    // Only routines already waiting here are collected, so one that awaits the end of frame again
    // after resuming is not run twice in this pass. Unlike Ready, there is no frame test: a wait
    // begun this frame ends this frame.
    std::vector<uint64_t> ids;
    for (auto& e : entries)
        if (!e->finished && !e->stack.empty() && e->stack.back().promise().wait.kind == WaitKind::EndOfFrame)
            ids.push_back(e->id);
    for (uint64_t id : ids) {
        Entry* e = FindEntry(id);
        if (!e || e->cancelled) continue;
        if (e->stack.back().promise().wait.kind != WaitKind::EndOfFrame) continue;
        Advance(*e);
    }
    --ticking;
    Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    if (!e) return;
    if (e->running) {
        // Destroying a coroutine that is not suspended is undefined behaviour, hence the flag that
        // Advance checks.
        e->cancelled = true;  // destroyed once it suspends
        return;
    }
    Destroy(*e);
    if (!ticking) Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& e : entries) {
        if (e->finished || e->owner != owner) continue;
        if (e->running) e->cancelled = true;
        else Destroy(*e);
    }
    if (!ticking) Compact();
}

void RoutineScheduler::StopByName(const Behaviour* owner, const std::string& name) {
    for (auto& e : entries) {
        if (e->finished || e->owner != owner || e->name != name) continue;
        if (e->running) e->cancelled = true;
        else Destroy(*e);
    }
    if (!ticking) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = FindEntry(handle.id);
    // A cancelled routine already counts as stopped, so routines waiting on it can go on.
    return e && !e->cancelled;
}

void RoutineScheduler::Compact() {
    bool anyRunning = std::any_of(entries.begin(), entries.end(), [](auto& e) { return e->running; });
    if (anyRunning) return;  // an entry still on the call stack must stay put
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e->finished; }),
                  entries.end());
}

}  // namespace eng
