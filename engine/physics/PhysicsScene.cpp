/*
 * Answers point, shape and ray queries over a world's colliders in two stages: a Box2D tree yields
 * candidates by loose box, then activity, layer, tight box and exact shape decide. Add and Remove
 * register colliders by transform, and MarkDirty queues those whose own data changed. Queries run
 * Sync before reading the tree, so moved colliders are rebuilt on demand. Both ray queries go
 * through CastRay and read its hits from the shared rayHits, which the next ray overwrites.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <concepts>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace eng {
namespace {

// A proxy looser than this on any side is shrunk again.
constexpr float PROXY_SLACK = 16.0f;
// Rays up to this long are cast as given; longer ones are cut at the edge of everything.
constexpr float MAX_PLAIN_RAY = 4096.0f;
// Nothing this far out is a place in a level; the cap keeps the ray's arithmetic finite.
constexpr float MAX_REACH = 1e7f;
// Rays up to this long gather candidates by their box rather than by the tree's ray walk.
constexpr float SHORT_RAY = 32.0f;

// With a world-wide count of transform changes from the core, a query skips the poll of every
// group when nothing has moved since the previous one.
template <class T>
concept CountsAllChanges = requires {
    { T::GlobalVersion() } -> std::convertible_to<uint64_t>;
};
template <class T>
bool AllChangesCount(uint64_t& out) {
    if constexpr (CountsAllChanges<T>) {
        out = T::GlobalVersion();
        return true;
    } else {
        (void)out;
        return false;
    }
}

std::unordered_map<const World*, std::shared_ptr<PhysicsScene>>& Scenes() {
    static std::unordered_map<const World*, std::shared_ptr<PhysicsScene>> scenes;
    return scenes;
}
// One-entry cache for Current. A null scene is cached too, meaning the world was looked up and had
// none, so For must refresh it.
const World* gCachedWorld = nullptr;
PhysicsScene* gCachedScene = nullptr;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const b2AABB& b) {
    return std::isfinite(b.lowerBound.x) && std::isfinite(b.lowerBound.y) && std::isfinite(b.upperBound.x) &&
           std::isfinite(b.upperBound.y);
}

bool BoxHolds(const b2AABB& b, b2Vec2 p, float tol) {
    return p.x >= b.lowerBound.x - tol && p.x <= b.upperBound.x + tol && p.y >= b.lowerBound.y - tol &&
           p.y <= b.upperBound.y + tol;
}

bool BoxesTouch(const b2AABB& a, const b2AABB& b, float tol) {
    return a.lowerBound.x <= b.upperBound.x + tol && b.lowerBound.x <= a.upperBound.x + tol &&
           a.lowerBound.y <= b.upperBound.y + tol && b.lowerBound.y <= a.upperBound.y + tol;
}

b2AABB Grown(const b2AABB& b, float by) { return {b.lowerBound - b2Vec2(by, by), b.upperBound + b2Vec2(by, by)}; }

// Adapts a callable to b2DynamicTree::Query. The user data is the pointer given to CreateProxy,
// and returning true keeps the walk going.
template <class Visit>
struct TreeVisitor {
    const b2DynamicTree& tree;
    Visit& visit;
    bool QueryCallback(int32 proxyId) {
        visit(*static_cast<Collider2D*>(tree.GetUserData(proxyId)));
        return true;
    }
};

void SortByCreation(std::vector<Collider2D*>& list) {
    std::sort(list.begin(), list.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); });
}

}  // namespace

PhysicsScene::~PhysicsScene() = default;

std::shared_ptr<PhysicsScene> PhysicsScene::For(const World& world) {
    std::shared_ptr<PhysicsScene>& slot = Scenes()[&world];
    if (!slot) slot = std::make_shared<PhysicsScene>();
    // Current may already have cached null for this world; without this the new scene would stay
    // invisible to it.
    if (gCachedWorld == &world) gCachedScene = slot.get();
    return slot;
}

PhysicsScene* PhysicsScene::Current() {
    if (!World::Exists()) return nullptr;
    const World* w = &World::Current();
    if (w != gCachedWorld) {
        auto it = Scenes().find(w);
        gCachedWorld = w;
        gCachedScene = it == Scenes().end() ? nullptr : it->second.get();
    }
    return gCachedScene;
}

bool PhysicsScene::Counts(const Collider2D& c, uint32_t mask) {
    if (!c.enabledFlag || c.shape.empty()) return false;
    const GameObject* go = c.gameObject();
    if (!go->activeInHierarchy()) return false;
    // The cast turns a negative layer into a huge number, so -1 and 40 both become layer 0, and
    // the shift stays below 32. A mask of 5 accepts layers 0 and 2.
    unsigned layer = static_cast<unsigned>(go->layer);
    if (layer > 31) layer = 0;
    return ((mask >> layer) & 1u) != 0;
}

void PhysicsScene::Add(Collider2D& c) {
    const Transform* t = c.gameObject()->transform();
    auto it = groupOf.find(t);
    int index;
    if (it == groupOf.end()) {
        index = static_cast<int>(groups.size());
        Group g;
        g.transform = t;
        g.object = c.gameObject();
        groups.push_back(std::move(g));
        groupOf[t] = index;
    } else {
        index = it->second;
    }
    groups[static_cast<size_t>(index)].members.push_back(&c);
    c.groupIndex = index;
    ++colliderTotal;
    // Must follow the groupIndex assignment, as only registered colliders are queued. The queue
    // also builds a newcomer to a group whose version is already current, which the poll in Sync
    // skips.
    MarkDirty(c);
}

// Does nothing for an unregistered collider. The proxy and the dirty entry must both go, because
// each holds the raw pointer that a later query would follow.
void PhysicsScene::Remove(Collider2D& c) {
    if (c.groupIndex < 0) return;
    DropProxy(c);
    if (c.queued) {
        dirty.erase(std::remove(dirty.begin(), dirty.end(), &c), dirty.end());
        c.queued = false;
    }
    // Only pointers are compared here: the object may be half torn down.
    const size_t index = static_cast<size_t>(c.groupIndex);
    std::vector<Collider2D*>& members = groups[index].members;
    members.erase(std::remove(members.begin(), members.end(), &c), members.end());
    if (members.empty()) {
        // The map entry goes while the slot still holds its transform. The last group then fills
        // the hole: with four groups, emptying index 1 moves group 3 there, and the map and its
        // members' groupIndex follow.
        groupOf.erase(groups[index].transform);
        if (index + 1 != groups.size()) {
            groups[index] = std::move(groups.back());
            groupOf[groups[index].transform] = static_cast<int>(index);
            for (Collider2D* m : groups[index].members) m->groupIndex = static_cast<int>(index);
        }
        groups.pop_back();
    }
    c.groupIndex = -1;
    --colliderTotal;
}

void PhysicsScene::MarkDirty(Collider2D& c) {
    c.stale = true;
    if (!c.queued && c.groupIndex >= 0) {
        c.queued = true;
        dirty.push_back(&c);
    }
}

// Updates one collider without polling the rest. The group's version and the queue are left alone,
// so Sync still visits it later but finds it current.
void PhysicsScene::Refresh(Collider2D& c) {
    if (c.groupIndex < 0) return;
    const Transform* t = c.gameObject()->transform();
    uint64_t v = t->version();
    const Transform* parent = t->parent();
    if (c.stale || v != c.builtVersion || parent != c.builtParent) Rebuild(c, v, parent);
}

// Merges two sources of change: the queue for colliders' own data, and a poll of each active
// group's transform version and parent. Members already rebuilt from the queue are not built
// twice.
void PhysicsScene::Sync() {
    uint64_t changes = 0;
    if (AllChangesCount<Transform>(changes)) {
        if (changes == seenChanges && dirty.empty()) return;
        seenChanges = changes;
    }
    for (Collider2D* c : dirty) {
        // Cleared for inactive colliders as well, so that MarkDirty can queue them again; their
        // stale flag stays set.
        c->queued = false;
        // An inactive collider is queued again when its object comes back.
        if (c->gameObject()->activeInHierarchy()) Refresh(*c);
    }
    dirty.clear();
    for (Group& g : groups) {
        // An inactive group keeps its old recorded version, so moves made meanwhile still show as
        // a difference when it is next polled active.
        if (!g.object->activeInHierarchy()) continue;
        uint64_t v = g.transform->version();
        const Transform* parent = g.transform->parent();
        if (v == g.version && parent == g.parent) continue;
        g.version = v;
        g.parent = parent;
        for (Collider2D* c : g.members)
            if (c->stale || c->builtVersion != v || c->builtParent != parent) Rebuild(*c, v, parent);
    }
}

void PhysicsScene::Rebuild(Collider2D& c, uint64_t version, const Transform* parent) {
    const Transform* t = c.gameObject()->transform();
    Vector3 scale = t->lossyScale();
    c.shape.Clear();
    c.BuildShape(t->localToWorld(), {scale.x, scale.y}, c.shape);
    if (!c.shape.empty() && !Finite(c.shape.aabb())) c.shape.Clear();  // a NaN transform hides it
    c.builtVersion = version;
    c.builtParent = parent;
    c.stale = false;
    UpdateProxy(c);
}

// Gives a collider a proxy only while its shape is non-empty. The tree is changed only when the
// tight box leaves the fat one or the fat one is too roomy, so small moves stay cheap.
void PhysicsScene::UpdateProxy(Collider2D& c) {
    if (c.shape.empty()) {
        DropProxy(c);
        return;
    }
    const b2AABB& tight = c.shape.aabb();
    b2Vec2 center = tight.GetCenter();
    if (c.proxyId < 0) {
        c.proxyId = tree.CreateProxy(tight, &c);
    } else {
        const b2AABB& fat = tree.GetFatAABB(c.proxyId);
        bool inside = fat.Contains(tight);
        // A shrunken collider still fits its old proxy but would keep turning up as a false
        // candidate. If one edge draws in by 50, the gap exceeds 16 and the proxy is refitted.
        bool loose = tight.lowerBound.x - fat.lowerBound.x > PROXY_SLACK ||
                     tight.lowerBound.y - fat.lowerBound.y > PROXY_SLACK ||
                     fat.upperBound.x - tight.upperBound.x > PROXY_SLACK ||
                     fat.upperBound.y - tight.upperBound.y > PROXY_SLACK;
        if (inside && !loose) {
            c.lastCenter = center;
            return;
        }
        // The tree stretches a proxy ahead of its motion; a jump (a respawn) is not motion.
        b2Vec2 moved = center - c.lastCenter;
        // The limit is 16 / 8 = 2 units per axis, so a respawn from x = 0 to x = 500 passes a
        // displacement of 2, not 500.
        const float most = PROXY_SLACK / 8;
        moved.Set(std::clamp(moved.x, -most, most), std::clamp(moved.y, -most, most));
        tree.MoveProxy(c.proxyId, tight, moved);
    }
    c.lastCenter = center;
    const b2AABB& fat = tree.GetFatAABB(c.proxyId);
    // The first box replaces the zeroed extent, since combining with that would drag in the world
    // origin. Skipped updates need no step here, as their fat box is already included.
    if (hasExtent) {
        extent.Combine(fat);
    } else {
        extent = fat;
        hasExtent = true;
    }
}

void PhysicsScene::DropProxy(Collider2D& c) {
    if (c.proxyId < 0) return;
    tree.DestroyProxy(c.proxyId);
    c.proxyId = -1;
}

template <class Visit>
void PhysicsScene::Candidates(const b2AABB& box, Visit&& visit) {
    TreeVisitor<std::remove_reference_t<Visit>> visitor{tree, visit};
    tree.Query(&visitor, box);
}

// Finds the match with the lowest seq, whatever order the tree visits. Hits met as seq 7, 3, 5
// leave 3, and 5 is dismissed before the costlier shape test.
Collider2D* PhysicsScene::FirstAt(Vector2 point, uint32_t mask) {
    if (!Finite(point)) return nullptr;
    Sync();
    b2Vec2 p(point.x, point.y);
    const float tol = ColliderShape::Tolerance(p);
    Collider2D* best = nullptr;
    Candidates(Grown({p, p}, tol), [&](Collider2D& c) {
        if (best && c.seq > best->seq) return;
        if (!Counts(c, mask) || !BoxHolds(c.shape.aabb(), p, tol)) return;
        if (c.shape.ContainsPoint(p, tol)) best = &c;
    });
    return best;
}

int PhysicsScene::AllAt(Vector2 point, uint32_t mask, std::vector<Collider2D*>& out) {
    out.clear();
    if (!Finite(point)) return 0;
    Sync();
    b2Vec2 p(point.x, point.y);
    const float tol = ColliderShape::Tolerance(p);
    Candidates(Grown({p, p}, tol), [&](Collider2D& c) {
        if (Counts(c, mask) && BoxHolds(c.shape.aabb(), p, tol) && c.shape.ContainsPoint(p, tol)) out.push_back(&c);
    });
    SortByCreation(out);
    return static_cast<int>(out.size());
}

Collider2D* PhysicsScene::FirstTouching(const ColliderShape& query, uint32_t mask) {
    if (query.empty() || !Finite(query.aabb())) return nullptr;
    Sync();
    const b2AABB& qb = query.aabb();
    // The tolerance is worked out from a position, so the larger value of the two box corners
    // serves the whole query.
    const float tol = std::max(ColliderShape::Tolerance(qb.lowerBound), ColliderShape::Tolerance(qb.upperBound));
    Collider2D* best = nullptr;
    Candidates(Grown(qb, tol), [&](Collider2D& c) {
        if (best && c.seq > best->seq) return;
        if (!Counts(c, mask) || !BoxesTouch(c.shape.aabb(), qb, tol)) return;
        if (c.shape.Overlaps(query, tol)) best = &c;
    });
    return best;
}

int PhysicsScene::AllTouching(const ColliderShape& query, uint32_t mask, std::vector<Collider2D*>& out) {
    out.clear();
    if (query.empty() || !Finite(query.aabb())) return 0;
    Sync();
    const b2AABB& qb = query.aabb();
    const float tol = std::max(ColliderShape::Tolerance(qb.lowerBound), ColliderShape::Tolerance(qb.upperBound));
    Candidates(Grown(qb, tol), [&](Collider2D& c) {
        if (Counts(c, mask) && BoxesTouch(c.shape.aabb(), qb, tol) && c.shape.Overlaps(query, tol)) out.push_back(&c);
    });
    SortByCreation(out);
    return static_cast<int>(out.size());
}

// Fills rayHits and unit, and returns whether anything was hit. A rejected ray leaves rayHits
// empty, so no hits of an earlier ray remain. Distances run along unit, whatever the length of
// direction.
bool PhysicsScene::CastRay(Vector2 o, Vector2 direction, float distance, uint32_t mask, bool all, b2Vec2& unit) {
    rayHits.clear();
    unit.SetZero();
    if (!Finite(o) || !Finite(direction) || std::isnan(distance) || distance < 0) return false;
    Sync();
    if (!hasExtent) return false;
    const b2Vec2 origin(o.x, o.y);
    const float tol = ColliderShape::Tolerance(origin);
    float len = direction.magnitude();
    // A direction of (3, 4) becomes (0.6, 0.8). A zero direction, or one whose length overflows,
    // leaves unit at zero and ends as a point test.
    if (len > 0 && std::isfinite(len)) unit.Set(direction.x / len, direction.y / len);

    // An endless (or very long) ray only needs to reach past everything the tree has ever held.
    float treeLength = distance;
    // The farthest point of a box is a corner, so the longest corner distance is enough. From (0,
    // 0) with an extent of (-10, -10) to (100, 50) that is about 111.8, and an infinite ray is cut
    // to 112.8.
    if (distance > MAX_PLAIN_RAY) {
        float reach = 0;
        for (b2Vec2 corner : {extent.lowerBound, extent.upperBound, b2Vec2(extent.lowerBound.x, extent.upperBound.y),
                              b2Vec2(extent.upperBound.x, extent.lowerBound.y)})
            reach = std::max(reach, (corner - origin).Length());
        treeLength = std::min({distance, reach + 1.0f, MAX_REACH});
    }
    const b2Vec2 end = origin + treeLength * unit;

    // The second test catches a step too small to change a float coordinate: at x = 10000000,
    // adding 0.1 gives the same number back.
    if (unit.LengthSquared() == 0 || (end - origin).LengthSquared() == 0) {
        // Nowhere to travel: only what holds the start point.
        if (all) {
            AllAt(o, mask, scratch);
            for (Collider2D* c : scratch) rayHits.push_back({c, 0, -unit});
        } else if (Collider2D* c = FirstAt(o, mask)) {
            rayHits.push_back({c, 0, -unit});
        }
        return !rayHits.empty();
    }

    struct RayVisitor {
        PhysicsScene& scene;
        uint32_t mask;
        bool all;
        b2Vec2 origin, dir;
        float length, tol;
        RayHitRecord best{nullptr, 0, {0, 0}};

        // Tests one candidate; the answer is how far along the ray is still worth looking.
        float Consider(Collider2D& c) {
            if (!Counts(c, mask)) return 1;
            float limit = (!all && best.collider) ? std::min(length, best.distance + tol) : length;
            float dist = 0;
            b2Vec2 normal;
            // Box2D reports nothing for a ray that starts inside, so the start point is tested first.
            if (BoxHolds(c.shape.aabb(), origin, tol) && c.shape.ContainsPoint(origin, tol)) {
                normal = -dir;
            } else if (!c.shape.RayCast(origin, dir, limit, dist, normal)) {
                return 1;
            }
            if (all) {
                scene.rayHits.push_back({&c, dist, normal});
                return 1;
            }
            // Distances within tol are a tie that the lower seq wins. With best at 10 and tol
            // 0.01, a hit at 9.995 needs a lower seq to replace it, while one at 9.98 does not.
            if (!best.collider || dist < best.distance - tol ||
                (dist <= best.distance + tol && c.seq < best.collider->seq))
                best = {&c, dist, normal};
            // Keep looking a little past the best hit, for ties.
            return (best.distance + tol) / length;
        }
        // Box2D takes the returned fraction as the new end of the ray, so answering 1 after a
        // closer hit would lengthen it again; the minimum only lets it shrink.
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            return std::min(input.maxFraction, Consider(*static_cast<Collider2D*>(scene.tree.GetUserData(proxyId))));
        }
        bool QueryCallback(int32 proxyId) {
            Consider(*static_cast<Collider2D*>(scene.tree.GetUserData(proxyId)));
            return true;
        }
    } visitor{*this, mask, all, origin, unit, treeLength, tol};

    // The box walk ignores the fraction from Consider, but in a nearest-hit cast the limit inside
    // it still shortens later shape casts.
    if (treeLength <= SHORT_RAY) {
        // A short ray's box walks the tree more cheaply than the ray itself.
        b2AABB box{b2Min(origin, end), b2Max(origin, end)};
        tree.Query(&visitor, Grown(box, tol));
    } else {
        b2RayCastInput input;
        input.p1 = origin;
        input.p2 = end;
        input.maxFraction = 1;
        tree.RayCast(&visitor, input);
    }
    if (!all) {
        if (visitor.best.collider) rayHits.push_back(visitor.best);
    } else {
        // Compared exactly, without tol: near-equality is not transitive, and std::sort needs a
        // strict weak order.
        std::sort(rayHits.begin(), rayHits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->creationOrder() < b.collider->creationOrder();
        });
    }
    return !rayHits.empty();
}

RaycastHit2D PhysicsScene::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    RaycastHit2D hit;
    b2Vec2 unit;
    if (!CastRay(origin, direction, distance, mask, false, unit)) return hit;
    const RayHitRecord& r = rayHits.front();
    hit.collider = r.collider;
    hit.distance = r.distance;
    hit.point = origin + Vector2(unit.x, unit.y) * r.distance;
    hit.normal = {r.normal.x, r.normal.y};
    // Measured against the distance asked for, not the shortened tree length: a hit at 25 of 100
    // gives 0.25. An endless or zero-length ray gives 0.
    hit.fraction = (std::isfinite(distance) && distance > 0) ? r.distance / distance : 0.0f;
    return hit;
}

int PhysicsScene::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t mask,
                             std::vector<RaycastHit2D>& out) {
    out.clear();
    b2Vec2 unit;
    if (!CastRay(origin, direction, distance, mask, true, unit)) return 0;
    for (const RayHitRecord& r : rayHits) {
        RaycastHit2D hit;
        hit.collider = r.collider;
        hit.distance = r.distance;
        hit.point = origin + Vector2(unit.x, unit.y) * r.distance;
        hit.normal = {r.normal.x, r.normal.y};
        hit.fraction = (std::isfinite(distance) && distance > 0) ? r.distance / distance : 0.0f;
        out.push_back(hit);
    }
    return static_cast<int>(out.size());
}

}  // namespace eng
