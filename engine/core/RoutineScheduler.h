#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Behaviour;

// Runs every started routine in the order it was started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* owner, Routine routine, std::string name = {});
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    void StopByName(const Behaviour* owner, const std::string& name);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return entries.size(); }

    // Resumes the routines whose frame or time wait is over (after Update).
    void TickFrame();
    // Resumes the routines waiting for the end of the frame.
    void TickEndOfFrame();
    void Clear();

private:
    struct Entry {
        uint64_t id = 0;
        Behaviour* owner = nullptr;
        std::shared_ptr<LifeToken> ownerLife;
        std::string name;
        std::vector<Routine::Handle> stack;  // innermost routine last
        bool running = false;
        bool cancelled = false;
        bool finished = false;
    };

    // Resumes the innermost routine until it waits; false once the entry is over.
    bool Advance(Entry& e);
    bool Ready(const Entry& e) const;
    void Destroy(Entry& e);
    void Compact();
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;

    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 1;
    int ticking = 0;
};

}  // namespace eng
