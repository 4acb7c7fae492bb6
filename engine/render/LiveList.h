#pragma once
// The live components of one kind in the current world, in creation order. Entries hold the
// component's life token, so a world torn down without callbacks leaves nothing dangling.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

template <class T>
class LiveList {
public:
    struct Entry {
        T* item;
        std::shared_ptr<LifeToken> life;
        const World* world;
        uint64_t order;
    };

    uint64_t Add(T* item) {
        uint64_t order = nextOrder++;
        entries.push_back({item, item->LifeTokenPtr(), World::Exists() ? &World::Current() : nullptr, order});
        return order;
    }
    void Remove(const T* item) {
        for (auto& e : entries)
            if (e.item == item) e.life.reset();
    }
    // Calls fn(item, creationOrder) for each live item of the current world; forgets dead ones.
    template <class F>
    void ForEach(F&& fn) {
        const World* current = World::Exists() ? &World::Current() : nullptr;
        size_t keep = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            Entry& e = entries[i];
            if (!e.life || !e.life->alive) continue;
            if (keep != i) entries[keep] = std::move(e);
            ++keep;
        }
        entries.resize(keep);
        // A snapshot: the callback may add components. Tokens outlive this call: objects own them too.
        std::vector<Seen> snapshot;
        snapshot.reserve(entries.size());
        for (Entry& e : entries)
            if (e.world == current) snapshot.push_back({e.item, e.life.get(), e.order});
        for (const Seen& s : snapshot)
            if (s.life->alive) fn(s.item, s.order);
    }

private:
    struct Seen {
        T* item;
        const LifeToken* life;
        uint64_t order;
    };
    std::vector<Entry> entries;
    uint64_t nextOrder = 1;
};

}  // namespace eng
