/*
 * Splits an outline into convex pieces of at most maxVertices corners. Decompose cleans the
 * corners, rejects degenerate or self-touching outlines with a reason, and makes the winding
 * counter-clockwise; then it keeps a small convex outline whole, or cuts it into triangles and
 * merges them. The order matters, as the later steps rely on that winding and on edges that do not
 * cross. Working polygons are index lists into pts, so shared corners compare exactly.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Doubles inside: outlines are small, and the tests below decide topology.
struct Pt {
    double x, y;
};

// Twice the signed area of the triangle: (0,0), (1,0), (0,1) gives 1, and the reverse order gives
// -1.
double Cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Turn at b, relative to the lengths involved: > 0 left, < 0 right, 0 straight (within rounding).
int Turn(Pt a, Pt b, Pt c) {
    double cr = Cross(a, b, c);
    // The cross product is both lengths times the sine of the turn, so this limit bounds the sine
    // at 1e-9 and works alike for tiny and huge outlines.
    double limit = 1e-9 * Dist(a, b) * Dist(b, c);
    return cr > limit ? 1 : (cr < -limit ? -1 : 0);
}

// Only a bounding-box test, so it is valid just for a p already known to lie on the line through a
// and b.
bool OnSegment(Pt a, Pt b, Pt p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int Side(Pt a, Pt b, Pt p, double eps) {
    double cr = Cross(a, b, p);
    return cr > eps ? 1 : (cr < -eps ? -1 : 0);
}

// True when the closed segments ab and cd share a point.
bool SegmentsMeet(Pt a, Pt b, Pt c, Pt d, double eps) {
    int o1 = Side(a, b, c, eps), o2 = Side(a, b, d, eps), o3 = Side(c, d, a, eps), o4 = Side(c, d, b, eps);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
           (o4 == 0 && OnSegment(c, d, b));
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a corner touching the
// new diagonal also blocks an ear.
bool InTriangle(Pt p, Pt a, Pt b, Pt c, double eps) {
    return Side(a, b, p, eps) >= 0 && Side(b, c, p, eps) >= 0 && Side(c, a, p, eps) >= 0;
}

// Drops repeated corners, straight-through corners and zero-width spikes.
void Simplify(std::vector<Pt>& pts, double weld) {
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            Pt prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
            if (Dist(prev, cur) <= weld || Turn(prev, cur, next) == 0) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // Looks again at the same slot, which now holds the next corner. At i = 0 the
                // unsigned value wraps and the loop's increment brings it back to 0. The outer
                // loop repeats because a removal can make an earlier corner straight.
                --i;
            }
        }
    }
}

// Checks turns only, and straight corners pass. A self-crossing star can also turn left
// throughout, so callers must pass outlines without crossings.
bool IsConvex(const std::vector<Pt>& pts, const std::vector<int>& idx) {
    size_t n = idx.size();
    for (size_t k = 0; k < n; ++k)
        if (Turn(pts[static_cast<size_t>(idx[(k + n - 1) % n])], pts[static_cast<size_t>(idx[k])],
                 pts[static_cast<size_t>(idx[(k + 1) % n])]) < 0)
            return false;
    return true;
}

void DropStraight(const std::vector<Pt>& pts, std::vector<int>& idx) {
    for (size_t k = 0; k < idx.size() && idx.size() > 3;) {
        size_t n = idx.size();
        if (Turn(pts[static_cast<size_t>(idx[(k + n - 1) % n])], pts[static_cast<size_t>(idx[k])],
                 pts[static_cast<size_t>(idx[(k + 1) % n])]) == 0)
            idx.erase(idx.begin() + static_cast<long>(k));
        else
            ++k;
    }
}

// Cuts off one left-turning corner at a time if its triangle holds no other remaining corner. Six
// corners give three cuts plus the final triangle, four in all. A full pass without an ear returns
// false rather than looping forever.
bool EarClip(const std::vector<Pt>& pts, double eps, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        size_t n = idx.size();
        bool clipped = false;
        for (size_t k = 0; k < n && !clipped; ++k) {
            int i0 = idx[(k + n - 1) % n], i1 = idx[k], i2 = idx[(k + 1) % n];
            Pt a = pts[static_cast<size_t>(i0)], b = pts[static_cast<size_t>(i1)], c = pts[static_cast<size_t>(i2)];
            if (Turn(a, b, c) <= 0) continue;
            bool ear = true;
            for (int j : idx) {
                if (j == i0 || j == i1 || j == i2) continue;
                if (InTriangle(pts[static_cast<size_t>(j)], a, b, c, eps)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            tris.push_back({i0, i1, i2});
            idx.erase(idx.begin() + static_cast<long>(k));
            clipped = true;
        }
        if (!clipped) return false;
    }
    tris.push_back(idx);
    return true;
}

// Joins neighbouring pieces across shared diagonals while the union stays convex and small.
void MergePieces(const std::vector<Pt>& pts, int maxVertices, std::vector<std::vector<int>>& polys) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < polys.size() && !merged; ++a) {
            for (size_t b = a + 1; b < polys.size() && !merged; ++b) {
                const std::vector<int>& A = polys[a];
                const std::vector<int>& B = polys[b];
                for (size_t i = 0; i < A.size() && !merged; ++i) {
                    int u = A[i], v = A[(i + 1) % A.size()];
                    for (size_t j = 0; j < B.size(); ++j) {
                        // Both pieces wind the same way, so a shared edge runs u to v in one and v
                        // to u in the other.
                        if (B[j] != v || B[(j + 1) % B.size()] != u) continue;
                        std::vector<int> joined;
                        // Walks A from v round to u, then adds the corners of B that are not on
                        // the shared edge. A = {0, 1, 2} and B = {0, 2, 3} share 2-0 and join as
                        // {0, 1, 2, 3}.
                        for (size_t k = 0; k < A.size(); ++k) joined.push_back(A[(i + 1 + k) % A.size()]);
                        for (size_t k = 2; k < B.size(); ++k) joined.push_back(B[(j + k) % B.size()]);
                        DropStraight(pts, joined);
                        if (static_cast<int>(joined.size()) <= maxVertices && IsConvex(pts, joined)) {
                            polys[a] = std::move(joined);
                            // The erase ends the use of A and B, which refer into polys; merged
                            // stops the enclosing loops and the search starts afresh.
                            polys.erase(polys.begin() + static_cast<long>(b));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

bool PolygonDecomposition::Decompose(const std::vector<Vector2>& outline, int maxVertices,
                                     std::vector<std::vector<Vector2>>& pieces, std::string& reason) {
    pieces.clear();
    maxVertices = std::max(3, maxVertices);
    std::vector<Pt> pts;
    pts.reserve(outline.size());
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 p = outline[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            reason = "a corner is not a finite number";
            return false;
        }
        // The bounds start at the first corner, since starting from zero would count the origin
        // and inflate scale.
        if (i == 0) minX = maxX = p.x, minY = maxY = p.y;
        minX = std::min(minX, double(p.x)), maxX = std::max(maxX, double(p.x));
        minY = std::min(minY, double(p.y)), maxY = std::max(maxY, double(p.y));
        pts.push_back({p.x, p.y});
    }
    double scale = std::hypot(maxX - minX, maxY - minY);
    Simplify(pts, scale * 1e-9);
    if (pts.size() < 3) {
        reason = "fewer than three distinct corners";
        return false;
    }
    double area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Pt a = pts[i], b = pts[(i + 1) % pts.size()];
        area2 += a.x * b.y - a.y * b.x;
    }
    if (std::fabs(area2) <= 1e-9 * scale * scale) {
        reason = "the outline has no area";
        return false;
    }
    // The sum is positive for counter-clockwise outlines; a unit square gives 2, or -2 when listed
    // clockwise. Reversing here lets the later steps treat a left turn as convex.
    if (area2 < 0) std::reverse(pts.begin(), pts.end());

    // Compared with cross products, which are areas, so it grows with the square of the outline's
    // size.
    const double eps = 1e-12 * scale * scale;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsMeet(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n], eps)) {
                reason = "edges cross or touch";
                return false;
            }
        }

    std::vector<std::vector<int>> polys;
    std::vector<int> all(n);
    for (size_t i = 0; i < n; ++i) all[i] = static_cast<int>(i);
    if (static_cast<int>(n) <= maxVertices && IsConvex(pts, all)) {
        polys.push_back(all);
    } else {
        if (!EarClip(pts, eps, polys)) {
            reason = "the outline could not be split into triangles";
            return false;
        }
        MergePieces(pts, maxVertices, polys);
    }
    for (const auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int i : poly)
            piece.push_back({float(pts[static_cast<size_t>(i)].x), float(pts[static_cast<size_t>(i)].y)});
        pieces.push_back(std::move(piece));
    }
    return true;
}

}  // namespace eng
