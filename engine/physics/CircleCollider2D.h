#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A circle around offset; its radius scales by the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radiusValue; }
    // Negative radii count as 0.
    void SetRadius(float value);

    // Registers "radius".
    static void Describe(ClassBuilder<CircleCollider2D>& r);

protected:
    void BuildShape(const Affine2D& toWorld, Vector2 lossyScale, ColliderShape& out) const override;

private:
    float radiusValue = 0.5f;
};

}  // namespace eng
