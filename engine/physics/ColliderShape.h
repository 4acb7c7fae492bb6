#pragma once
// The world-space geometry of one collider (or of a query): a circle, or convex pieces of up to
// eight corners. A piece that has collapsed (zero width or scale) is kept as a segment or a point,
// so zero-size colliders stay legal and answer like the closed sets they are.
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

namespace eng {

class ColliderShape {
public:
    static constexpr int MAX_PIECE_VERTICES = b2_maxPolygonVertices;

    // Slack for boundary tests near p: about one float step at that magnitude, so points exactly on
    // an edge or a slope's diagonal count as inside despite rounding.
    static float Tolerance(b2Vec2 p);

    void Clear();
    void SetCircle(b2Vec2 center, float radius);
    // A convex piece in either winding (up to MAX_PIECE_VERTICES corners).
    void AddPiece(const b2Vec2* vertices, int count);

    bool empty() const { return !isCircle && pieces.empty(); }
    bool isCircleShape() const { return isCircle; }
    const b2CircleShape& circle() const { return circleShape; }
    const std::vector<b2PolygonShape>& Pieces() const { return pieces; }
    // Tight box around the geometry; meaningless while empty().
    const b2AABB& aabb() const { return box; }

    bool ContainsPoint(b2Vec2 p, float tol) const;
    bool Overlaps(const ColliderShape& other, float tol) const;
    // Nearest entry of the ray origin + dir * t for 0 <= t <= maxDistance (dir unit length).
    // Rays that start inside report nothing here; callers test the start point first.
    bool RayCast(b2Vec2 origin, b2Vec2 dir, float maxDistance, float& distance, b2Vec2& normal) const;

private:
    bool isCircle = false;
    b2CircleShape circleShape;
    std::vector<b2PolygonShape> pieces;  // m_count 1 (point), 2 (segment) or 3..8 (CCW polygon)
    b2AABB box{};
};

}  // namespace eng
