/*
 * Stores world geometry as one circle or a list of convex pieces and answers point, overlap and
 * ray tests on it. AddPiece does the groundwork: it welds close corners, fixes the winding and
 * reduces flat input to a segment or a point. The helpers rely on that, choosing their method by
 * corner count and reading unit normals that point outwards. Overlap and containment tests take a
 * tolerance from the caller, so touching counts as a hit.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>

namespace eng {
namespace {

float SegmentDistanceSq(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float len2 = b2Dot(ab, ab);
    // t is where p projects onto the segment, clamped to its ends; a zero-length segment uses a.
    // With a (0,0), b (2,0) and p (5,4), 10/4 clamps to 1, and the offset (3,4) from b gives 25.
    float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    b2Vec2 d = p - (a + t * ab);
    return b2Dot(d, d);
}

// Squared distance from p to a piece; 0 inside it.
float PieceDistanceSq(const b2PolygonShape& piece, b2Vec2 p) {
    const int n = piece.m_count;
    if (n == 1) {
        b2Vec2 d = p - piece.m_vertices[0];
        return b2Dot(d, d);
    }
    if (n == 2) return SegmentDistanceSq(p, piece.m_vertices[0], piece.m_vertices[1]);
    bool outside = false;
    for (int i = 0; i < n; ++i) {
        // Normals point outwards, so a positive value for one edge is enough to put p outside a
        // convex piece.
        if (b2Dot(piece.m_normals[i], p - piece.m_vertices[i]) > 0) {
            outside = true;
            break;
        }
    }
    if (!outside) return 0;
    // The closing edge, from last corner to first, is taken here because the loop below stops
    // before it.
    float best = SegmentDistanceSq(p, piece.m_vertices[n - 1], piece.m_vertices[0]);
    for (int i = 0; i + 1 < n; ++i)
        best = std::min(best, SegmentDistanceSq(p, piece.m_vertices[i], piece.m_vertices[i + 1]));
    return best;
}

bool PieceContains(const b2PolygonShape& piece, b2Vec2 p, float tol) {
    if (piece.m_count >= 3) {
        for (int i = 0; i < piece.m_count; ++i)
            if (b2Dot(piece.m_normals[i], p - piece.m_vertices[i]) > tol) return false;
        return true;
    }
    // Segments and points have no inside, so being within tol of them is what counts.
    return PieceDistanceSq(piece, p) <= tol * tol;
}

bool CircleOverlapsPiece(const b2PolygonShape& piece, b2Vec2 c, float r, float tol) {
    float reach = r + tol;
    if (piece.m_count >= 3) {
        // Separating axis first: most candidates fail here without any distance work.
        float sep = -b2_maxFloat;
        // sep becomes the largest signed distance to an edge line, which never exceeds the true
        // distance to the piece. Once it passes reach, no overlap is possible.
        for (int i = 0; i < piece.m_count; ++i) {
            sep = std::max(sep, b2Dot(piece.m_normals[i], c - piece.m_vertices[i]));
            if (sep > reach) return false;
        }
        // The centre is inside or on the edge. Otherwise it may lie off a corner, where sep is too
        // small: for corner (1,1), centre (2,2) and radius 1.2, sep is 1 but the squared distance
        // 2 exceeds 1.44, so the exact test below says no.
        if (sep <= tol) return true;
    }
    return PieceDistanceSq(piece, c) <= reach * reach;
}

b2AABB PieceBox(const b2PolygonShape& piece) {
    // Starts from the first corner, so a piece needs at least one; AddPiece stores none without.
    b2AABB b{piece.m_vertices[0], piece.m_vertices[0]};
    for (int i = 1; i < piece.m_count; ++i) {
        b.lowerBound = b2Min(b.lowerBound, piece.m_vertices[i]);
        b.upperBound = b2Max(b.upperBound, piece.m_vertices[i]);
    }
    return b;
}

bool BoxesTouch(const b2AABB& a, const b2AABB& b, float tol) {
    return a.lowerBound.x <= b.upperBound.x + tol && b.lowerBound.x <= a.upperBound.x + tol &&
           a.lowerBound.y <= b.upperBound.y + tol && b.lowerBound.y <= a.upperBound.y + tol;
}

bool PiecesOverlap(const b2PolygonShape& a, const b2PolygonShape& b, float tol) {
    if (!BoxesTouch(PieceBox(a), PieceBox(b), tol)) return false;
    b2DistanceInput in;
    in.proxyA.Set(a.m_vertices, a.m_count, 0);
    in.proxyB.Set(b.m_vertices, b.m_count, 0);
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    // Measures between the bare corners, without Box2D's polygon skin; the slack is tol alone.
    in.useRadii = false;
    b2SimplexCache cache;
    // A zero count tells b2Distance there is no earlier result to start from; the field must be
    // set before the call.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= tol;
}

bool PieceRayCast(const b2PolygonShape& piece, const b2RayCastInput& in, b2RayCastOutput& out) {
    b2Transform identity;
    identity.SetIdentity();
    if (piece.m_count >= 3) return piece.RayCast(&out, in, identity, 0);
    if (piece.m_count == 2) {
        b2EdgeShape edge;
        // Two-sided, so a ray hits the segment from either side.
        edge.SetTwoSided(piece.m_vertices[0], piece.m_vertices[1]);
        return edge.RayCast(&out, in, identity, 0);
    }
    b2CircleShape dot;
    dot.m_p = piece.m_vertices[0];
    dot.m_radius = 0;
    return dot.RayCast(&out, in, identity, 0);
}

}  // namespace

float ColliderShape::Tolerance(b2Vec2 p) {
    // The fixed part covers points near the origin, the other grows with float spacing: at 1000
    // the sum is about 0.00013.
    return 1e-5f + std::numeric_limits<float>::epsilon() * std::max(std::fabs(p.x), std::fabs(p.y));
}

void ColliderShape::Clear() {
    isCircle = false;
    // The box keeps its old value; the next SetCircle or first AddPiece overwrites it.
    pieces.clear();
}

void ColliderShape::SetCircle(b2Vec2 center, float radius) {
    isCircle = true;
    pieces.clear();
    circleShape.m_p = center;
    circleShape.m_radius = std::max(0.0f, radius);
    b2Vec2 r(circleShape.m_radius, circleShape.m_radius);
    box.lowerBound = center - r;
    box.upperBound = center + r;
}

void ColliderShape::AddPiece(const b2Vec2* v, int count) {
    // Pieces add up until Clear or SetCircle, so reusing a shape for new geometry needs a Clear
    // first.
    if (count <= 0) return;
    count = std::min(count, MAX_PIECE_VERTICES);
    isCircle = false;
    float scale2 = 0;
    // The squared span from the first corner makes the limits below relative, so tiny and huge
    // pieces are judged alike.
    for (int i = 1; i < count; ++i) scale2 = std::max(scale2, (v[i] - v[0]).LengthSquared());
    const float weld2 = scale2 * 1e-12f;  // corners closer than a millionth of the size are one

    b2Vec2 pts[MAX_PIECE_VERTICES];
    int m = 0;
    for (int i = 0; i < count; ++i)
        if (m == 0 || (v[i] - pts[m - 1]).LengthSquared() > weld2) pts[m++] = v[i];
    // The loop compares neighbours only, so the last corner is checked against the first here. A 4
    // by 0 box drops its third corner above and its fourth here, leaving a segment of length 4.
    if (m > 1 && (pts[m - 1] - pts[0]).LengthSquared() <= weld2) --m;

    float area2 = 0;
    // Twice the signed area, summed over a fan of triangles from the first corner: positive for
    // counter-clockwise, near zero for corners in a line.
    for (int i = 1; i + 1 < m; ++i) area2 += b2Cross(pts[i] - pts[0], pts[i + 1] - pts[0]);

    b2PolygonShape piece;
    piece.m_radius = 0;
    if (m >= 3 && std::fabs(area2) > 1e-6f * scale2) {
        // The normals below point outwards only for counter-clockwise order: a bottom edge (1,0)
        // gives (0,-1). Mirrored objects arrive clockwise.
        if (area2 < 0) std::reverse(pts, pts + m);
        b2Vec2 sum(0, 0);
        for (int i = 0; i < m; ++i) {
            b2Vec2 e = pts[(i + 1) % m] - pts[i];
            b2Vec2 n(e.y, -e.x);
            n.Normalize();
            piece.m_vertices[i] = pts[i];
            piece.m_normals[i] = n;
            sum += pts[i];
        }
        piece.m_count = m;
        piece.m_centroid = (1.0f / static_cast<float>(m)) * sum;
    } else {
        // Collapsed: keep the longest span as a segment, or a single point.
        int ia = 0, ib = 0;
        float best = 0;
        for (int i = 0; i < m; ++i)
            for (int j = i + 1; j < m; ++j)
                if (float d = (pts[j] - pts[i]).LengthSquared(); d > best) best = d, ia = i, ib = j;
        piece.m_vertices[0] = pts[ia];
        piece.m_count = 1;
        if (best > weld2 && best > 0) {
            piece.m_vertices[1] = pts[ib];
            piece.m_count = 2;
        }
        piece.m_centroid = piece.m_vertices[0];
    }
    b2AABB pb = PieceBox(piece);
    // The first piece replaces the box, since combining would also take in whatever an earlier
    // shape left there.
    if (pieces.empty()) {
        box = pb;
    } else {
        box.Combine(pb);
    }
    pieces.push_back(piece);
}

bool ColliderShape::ContainsPoint(b2Vec2 p, float tol) const {
    if (isCircle) {
        float reach = circleShape.m_radius + tol;
        return (p - circleShape.m_p).LengthSquared() <= reach * reach;
    }
    for (const b2PolygonShape& piece : pieces)
        if (PieceContains(piece, p, tol)) return true;
    return false;
}

bool ColliderShape::Overlaps(const ColliderShape& other, float tol) const {
    if (isCircle && other.isCircle) {
        float reach = circleShape.m_radius + other.circleShape.m_radius + tol;
        return (circleShape.m_p - other.circleShape.m_p).LengthSquared() <= reach * reach;
    }
    if (isCircle || other.isCircle) {
        const ColliderShape& round = isCircle ? *this : other;
        const ColliderShape& flat = isCircle ? other : *this;
        for (const b2PolygonShape& piece : flat.pieces)
            if (CircleOverlapsPiece(piece, round.circleShape.m_p, round.circleShape.m_radius, tol)) return true;
        return false;
    }
    for (const b2PolygonShape& a : pieces)
        for (const b2PolygonShape& b : other.pieces)
            if (PiecesOverlap(a, b, tol)) return true;
    return false;
}

bool ColliderShape::RayCast(b2Vec2 origin, b2Vec2 dir, float maxDistance, float& distance, b2Vec2& normal) const {
    // Also rejects NaN. Below, the ray's end is computed from maxDistance, so that must be finite
    // too.
    if (!(maxDistance > 0)) return false;
    b2RayCastInput in;
    in.p1 = origin;
    in.p2 = origin + maxDistance * dir;
    in.maxFraction = 1;
    b2RayCastOutput out;
    b2Transform identity;
    identity.SetIdentity();
    if (isCircle) {
        if (!circleShape.RayCast(&out, in, identity, 0)) return false;
        distance = out.fraction * maxDistance;
        normal = out.normal;
        return true;
    }
    bool hit = false;
    for (const b2PolygonShape& piece : pieces) {
        // Lowering maxFraction lets a later piece win only if it is no farther. With maxDistance
        // 10, hits at 0.6 and then 0.3 give distance 3. On a miss the caller's distance and normal
        // stay untouched.
        if (PieceRayCast(piece, in, out) && out.fraction <= in.maxFraction) {
            in.maxFraction = out.fraction;
            normal = out.normal;
            hit = true;
        }
    }
    if (hit) distance = in.maxFraction * maxDistance;
    return hit;
}

}  // namespace eng
