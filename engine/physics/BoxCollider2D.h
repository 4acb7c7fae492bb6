#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A box of the given size centred on offset, turned, scaled and mirrored with its object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return sizeValue; }
    // Negative sizes count by their magnitude; zero is legal (a segment or a point).
    void SetSize(Vector2 value);

    // Registers "size".
    static void Describe(ClassBuilder<BoxCollider2D>& r);

protected:
    void BuildShape(const Affine2D& toWorld, Vector2 lossyScale, ColliderShape& out) const override;

private:
    Vector2 sizeValue{1, 1};
};

}  // namespace eng
