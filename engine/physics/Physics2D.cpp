/*
 * Turns the public queries into calls on the current physics scene. Point and ray queries pass
 * straight through, while circles and boxes are first written into the scene's own query shape;
 * areas become unturned boxes. With no scene or an unusable shape, a query returns null, an empty
 * result or 0. The NonAlloc forms collect matches in a static list, then copy what fits.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene.h"

namespace eng {
namespace {

// Keeps the bit pattern, so the mask -1 becomes all 32 bits set.
uint32_t Bits(int mask) { return static_cast<uint32_t>(mask); }

// The scene's query shape set to a circle, or null when there is nothing to ask.
const ColliderShape* CircleQuery(PhysicsScene* s, Vector2 center, float radius) {
    // Written as a negated test so that NaN fails it too.
    if (!s || !(radius >= 0) || !std::isfinite(radius)) return nullptr;
    // The scene has one query shape, so the returned pointer holds this circle only until the next
    // circle or box query.
    s->QueryShape().SetCircle({center.x, center.y}, radius);
    return &s->QueryShape();
}

const ColliderShape* BoxQuery(PhysicsScene* s, Vector2 center, Vector2 size, float angle) {
    if (!s || !std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(angle)) return nullptr;
    // Taking the magnitude lets OverlapArea pass a signed size.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    float rad = angle * DEG2RAD, c = std::cos(rad), sn = std::sin(rad);
    const Vector2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2Vec2 world[4];
    // Rotates each corner about the centre, then shifts it. At 90 degrees the local corner (2,1)
    // lands at (-1,2) from the centre.
    for (int i = 0; i < 4; ++i)
        world[i].Set(center.x + c * local[i].x - sn * local[i].y, center.y + sn * local[i].x + c * local[i].y);
    ColliderShape& q = s->QueryShape();
    // AddPiece appends, so the previous query's pieces must go first.
    q.Clear();
    q.AddPiece(world, 4);
    return &q;
}

int Fill(const std::vector<Collider2D*>& found, std::span<Collider2D*> results) {
    // Five matches and room for three copy the first three and return 3; an empty span gives 0.
    size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

// Scratch for the NonAlloc forms: grows once, then is reused.
std::vector<Collider2D*>& Found() {
    // One list serves the point, circle and box forms, so its contents must be copied out before
    // the next such query.
    static std::vector<Collider2D*> found;
    return found;
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsScene* s = PhysicsScene::Current();
    return s ? s->FirstAt(point, Bits(layerMask)) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsScene* s = PhysicsScene::Current()) s->AllAt(point, Bits(layerMask), out);
    return out;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    PhysicsScene* s = PhysicsScene::Current();
    if (!s) return 0;
    s->AllAt(point, Bits(layerMask), Found());
    return Fill(Found(), results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    PhysicsScene* s = PhysicsScene::Current();
    const ColliderShape* q = CircleQuery(s, center, radius);
    // A non-null q implies a non-null scene, since CircleQuery returns null without one; the other
    // circle and box forms rely on this too.
    return q ? s->FirstTouching(*q, Bits(layerMask)) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    PhysicsScene* s = PhysicsScene::Current();
    if (const ColliderShape* q = CircleQuery(s, center, radius)) s->AllTouching(*q, Bits(layerMask), out);
    return out;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results, int layerMask) {
    PhysicsScene* s = PhysicsScene::Current();
    const ColliderShape* q = CircleQuery(s, center, radius);
    if (!q) return 0;
    // The whole match list is gathered before cutting, so a small buffer limits what is returned,
    // not the work done.
    s->AllTouching(*q, Bits(layerMask), Found());
    return Fill(Found(), results);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
    PhysicsScene* s = PhysicsScene::Current();
    const ColliderShape* q = BoxQuery(s, center, size, angle);
    return q ? s->FirstTouching(*q, Bits(layerMask)) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    PhysicsScene* s = PhysicsScene::Current();
    if (const ColliderShape* q = BoxQuery(s, center, size, angle)) s->AllTouching(*q, Bits(layerMask), out);
    return out;
}

int Physics2D::OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask) {
    PhysicsScene* s = PhysicsScene::Current();
    const ColliderShape* q = BoxQuery(s, center, size, angle);
    if (!q) return 0;
    s->AllTouching(*q, Bits(layerMask), Found());
    return Fill(Found(), results);
}

Collider2D* Physics2D::OverlapArea(Vector2 a, Vector2 b, int layerMask) {
    // The corners may come in any order: a (4,1) and b (0,3) give centre (2,2) and size (-4,2),
    // which BoxQuery reads as half sizes 2 and 1.
    return OverlapBox((a + b) * 0.5f, b - a, 0, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, int layerMask) {
    return OverlapBoxAll((a + b) * 0.5f, b - a, 0, layerMask);
}

int Physics2D::OverlapAreaNonAlloc(Vector2 a, Vector2 b, std::span<Collider2D*> results, int layerMask) {
    return OverlapBoxNonAlloc((a + b) * 0.5f, b - a, 0, results, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsScene* s = PhysicsScene::Current();
    // Without a scene the caller gets a default hit, not a null.
    return s ? s->Raycast(origin, direction, distance, Bits(layerMask)) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> out;
    if (PhysicsScene* s = PhysicsScene::Current()) s->RaycastAll(origin, direction, distance, Bits(layerMask), out);
    return out;
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                               int layerMask) {
    PhysicsScene* s = PhysicsScene::Current();
    if (!s) return 0;
    // Separate from Found because it holds hits, not colliders; being static, it can keep its
    // storage between calls.
    static std::vector<RaycastHit2D> hits;
    s->RaycastAll(origin, direction, distance, Bits(layerMask), hits);
    // The list comes nearest first, so a short buffer keeps the nearest hits.
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace eng
