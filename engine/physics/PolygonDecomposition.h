#pragma once
// Splits a polygon outline into convex pieces small enough for Box2D's polygons.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class PolygonDecomposition {
public:
    // Fills pieces with convex, counter-clockwise polygons of at most maxVertices corners that
    // together cover the outline (either winding). Repeated and collinear corners are dropped.
    // False, with the reason, for an outline with no area, fewer than three corners, crossing
    // edges or non-finite coordinates.
    static bool Decompose(const std::vector<Vector2>& outline, int maxVertices,
                          std::vector<std::vector<Vector2>>& pieces, std::string& reason);
};

}  // namespace eng
