/*
 * Turns the box's size and offset into four world corners whenever the base class asks for
 * geometry; setting the size marks the old shape dirty.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace eng {

GLANCE_COMPONENT(BoxCollider2D, Collider2D) { BoxCollider2D::Describe(r); }

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& r) { r.Field("size", &BoxCollider2D::sizeValue); }

void BoxCollider2D::SetSize(Vector2 value) {
    sizeValue = value;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(const Affine2D& toWorld, Vector2, ColliderShape& out) const {
    float hx = std::fabs(sizeValue.x) * 0.5f, hy = std::fabs(sizeValue.y) * 0.5f;
    Vector2 o = offset();
    const Vector2 corners[4] = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    b2Vec2 world[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 w = toWorld.Apply(corners[i]);
        world[i].Set(w.x, w.y);
    }
    // A mirroring transform reverses the corner order, and a zero size makes corners coincide;
    // AddPiece copes with both.
    out.AddPiece(world, 4);
}

}  // namespace eng
