/*
 * Ties a collider to the physics scene of its world and answers questions about that one collider.
 * Attaching adds it to the scene, and detaching or destruction removes it. Changes in between only
 * mark it dirty, so the point test has the scene refresh the cached shape before reading it. The
 * bounds bypass that cache and build their own geometry.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace eng {
namespace {
uint64_t gNextColliderSeq = 1;
}

GLANCE_COMPONENT(Collider2D, Component) { Collider2D::Describe(r); }

void Collider2D::Describe(ClassBuilder<Collider2D>& r) {
    r.Field("enabled", &Collider2D::enabledFlag)
        .Field("isTrigger", &Collider2D::triggerFlag)
        .Field("offset", &Collider2D::offsetValue);
}

Collider2D::Collider2D() : seq(gNextColliderSeq++) {}

Collider2D::~Collider2D() {
    if (scene) scene->Remove(*this);
}

bool Collider2D::isActiveAndEnabled() const { return enabledFlag && gameObject() && gameObject()->activeInHierarchy(); }

void Collider2D::SetOffset(Vector2 value) {
    offsetValue = value;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (scene) scene->MarkDirty(*this);
}

Bounds Collider2D::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    // Built afresh from the transform, so disabled and inactive colliders answer too.
    static ColliderShape scratch;
    // The scratch is shared by all colliders and BuildShape may only append pieces, so the last
    // caller's geometry must go first.
    scratch.Clear();
    Vector3 scale = t->lossyScale();
    BuildShape(t->localToWorld(), {scale.x, scale.y}, scratch);
    float z = t->position().z;
    // A collider without geometry still has a place: a zero-size box at its offset.
    if (scratch.empty()) {
        Vector2 at = t->localToWorld().Apply(offsetValue);
        return Bounds({at.x, at.y, z}, {0, 0, 0});
    }
    const b2AABB& box = scratch.aabb();
    b2Vec2 c = box.GetCenter(), size = box.upperBound - box.lowerBound;
    return Bounds({c.x, c.y, z}, {size.x, size.y, 0});
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!scene || !isActiveAndEnabled()) return false;
    // The refresh updates cached state, not the collider's own data, hence the cast in a const
    // method.
    auto* self = const_cast<Collider2D*>(this);
    scene->Refresh(*self);
    b2Vec2 p(point.x, point.y);
    return shape.ContainsPoint(p, ColliderShape::Tolerance(p));
}

void Collider2D::FieldsChanged() {
    InvalidateLocalShape();
    ShapeChanged();
}

void Collider2D::CopyFrom(const Component& other) {
    Component::CopyFrom(other);
    FieldsChanged();
}

void Collider2D::OnAttached() {
    scene = PhysicsScene::For(World::Current());
    scene->Add(*this);
}

void Collider2D::OnDetached() {
    // Remove needs the scene, so the pointer is dropped last; the destructor then finds it null
    // and doesn't remove twice.
    if (scene) scene->Remove(*this);
    scene.reset();
}

void Collider2D::OnActiveChanged(bool active) {
    // Data may have written the fields directly while the object was being built or was away.
    if (active) FieldsChanged();
}

}  // namespace eng
