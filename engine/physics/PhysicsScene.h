#pragma once
// The colliders of one world in a Box2D dynamic tree, and the queries over them. No simulation:
// the tree is only a broad phase. Proxies are refreshed lazily before each query: colliders are
// grouped by transform, and a group is rebuilt only when its transform's version moved.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;
class GameObject;
class Transform;
class World;

class PhysicsScene {
public:
    PhysicsScene() = default;
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The scene of a world, made on first use; its colliders keep it alive.
    static std::shared_ptr<PhysicsScene> For(const World& world);
    // The current world's scene, or null when it has never had a collider.
    static PhysicsScene* Current();

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    // The collider's own data changed, or it became active: rebuild it before the next query.
    void MarkDirty(Collider2D& c);
    // Brings one collider's world geometry up to date.
    void Refresh(Collider2D& c);

    // Visible colliders on the mask that contain the point (edges included) or touch the shape:
    // the earliest-created one, or all of them in creation order.
    Collider2D* FirstAt(Vector2 point, uint32_t mask);
    int AllAt(Vector2 point, uint32_t mask, std::vector<Collider2D*>& out);
    Collider2D* FirstTouching(const ColliderShape& query, uint32_t mask);
    int AllTouching(const ColliderShape& query, uint32_t mask, std::vector<Collider2D*>& out);

    // Nearest hit along the ray (direction of any length); a ray that starts inside a collider
    // hits it at distance 0 with the normal against the ray. Ties go to the earliest collider.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask);
    // Every collider the ray meets (its nearest hit each), nearest first.
    int RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t mask, std::vector<RaycastHit2D>& out);

    // A reusable shape for building queries without allocating.
    ColliderShape& QueryShape() { return queryShape; }
    int colliderCount() const { return colliderTotal; }

private:
    struct Group {
        const Transform* transform = nullptr;
        const GameObject* object = nullptr;
        const Transform* parent = nullptr;
        uint64_t version = ~0ull;
        std::vector<Collider2D*> members;
    };
    struct RayHitRecord {
        Collider2D* collider;
        float distance;
        b2Vec2 normal;
    };

    static bool Counts(const Collider2D& c, uint32_t mask);
    void Sync();
    void Rebuild(Collider2D& c, uint64_t version, const Transform* parent);
    void UpdateProxy(Collider2D& c);
    void DropProxy(Collider2D& c);
    template <class Visit>
    void Candidates(const b2AABB& box, Visit&& visit);
    // Shared walk of Raycast and RaycastAll; all collects every collider, otherwise only the nearest.
    bool CastRay(Vector2 origin, Vector2 direction, float distance, uint32_t mask, bool all, b2Vec2& unitDir);

    b2DynamicTree tree;
    std::vector<Group> groups;
    std::unordered_map<const Transform*, int> groupOf;
    std::vector<Collider2D*> dirty;
    int colliderTotal = 0;
    b2AABB extent{};  // grows only; bounds how far an endless ray needs to look
    bool hasExtent = false;
    uint64_t seenChanges = ~0ull;
    ColliderShape queryShape;
    std::vector<Collider2D*> scratch;
    std::vector<RayHitRecord> rayHits;
};

}  // namespace eng
