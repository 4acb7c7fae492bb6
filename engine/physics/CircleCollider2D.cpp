/*
 * Builds a world circle from the radius and the base class's offset, and marks the old shape dirty
 * when the radius is set.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace eng {

GLANCE_COMPONENT(CircleCollider2D, Collider2D) { CircleCollider2D::Describe(r); }

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& r) {
    r.Field("radius", &CircleCollider2D::radiusValue);
}

void CircleCollider2D::SetRadius(float value) {
    radiusValue = std::max(0.0f, value);
    ShapeChanged();
}

void CircleCollider2D::BuildShape(const Affine2D& toWorld, Vector2 lossyScale, ColliderShape& out) const {
    Vector2 c = toWorld.Apply(offset());
    // Uneven scale can't make an ellipse here: radius 0.5 under scale (-3, 2) becomes 1.5.
    float scale = std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
    float r = radiusValue > 0 ? radiusValue * scale : 0.0f;  // also turns NaN into 0
    out.SetCircle({c.x, c.y}, r);
}

}  // namespace eng
