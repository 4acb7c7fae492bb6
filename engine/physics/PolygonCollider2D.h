#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

// A polygon outline in the object's local space (plus offset), in either winding. Concave or
// many-cornered outlines are split into convex pieces that answer as one collider. An outline
// with no area or with crossing edges is logged and then ignored by queries.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return pointList; }
    void SetPoints(std::vector<Vector2> value);
    int GetTotalPointCount() const { return static_cast<int>(pointList.size()); }
    // How many convex pieces the outline became (0 when it was rejected).
    int pieceCount() const;

    // Registers "points".
    static void Describe(ClassBuilder<PolygonCollider2D>& r);

protected:
    void BuildShape(const Affine2D& toWorld, Vector2 lossyScale, ColliderShape& out) const override;
    void InvalidateLocalShape() override { piecesDirty = true; }

private:
    void Decompose() const;

    std::vector<Vector2> pointList;
    // Derived from pointList on demand.
    mutable std::vector<std::vector<Vector2>> pieces;
    mutable bool piecesDirty = true;
};

}  // namespace eng
