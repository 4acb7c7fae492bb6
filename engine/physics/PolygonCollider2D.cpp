/*
 * Turns a local outline into world-space convex pieces. Changing the points only marks the cached
 * pieces as old; the next pieceCount or BuildShape call splits the outline once, and later
 * rebuilds for a moved object repeat only the transform.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonDecomposition.h"

namespace eng {

GLANCE_COMPONENT(PolygonCollider2D, Collider2D) { PolygonCollider2D::Describe(r); }

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& r) {
    r.Field("points", &PolygonCollider2D::pointList);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    pointList = std::move(value);
    piecesDirty = true;
    ShapeChanged();
}

int PolygonCollider2D::pieceCount() const {
    Decompose();
    return static_cast<int>(pieces.size());
}

void PolygonCollider2D::Decompose() const {
    if (!piecesDirty) return;
    // Cleared before the work, so a rejected outline is logged once and not again at each rebuild.
    piecesDirty = false;
    pieces.clear();
    if (pointList.empty()) return;  // not set yet
    std::string reason;
    if (!PolygonDecomposition::Decompose(pointList, ColliderShape::MAX_PIECE_VERTICES, pieces, reason)) {
        std::string owner = gameObject() ? gameObject()->name : std::string("(no object)");
        Log::Warning("PolygonCollider2D on '" + owner + "' ignored: " + reason);
    }
}

void PolygonCollider2D::BuildShape(const Affine2D& toWorld, Vector2, ColliderShape& out) const {
    Decompose();
    Vector2 o = offset();
    b2Vec2 world[ColliderShape::MAX_PIECE_VERTICES];
    for (const std::vector<Vector2>& piece : pieces) {
        int n = 0;
        for (Vector2 p : piece) {
            if (n == ColliderShape::MAX_PIECE_VERTICES) break;
            Vector2 w = toWorld.Apply(p + o);
            world[n++].Set(w.x, w.y);
        }
        // A rejected outline has no pieces, so nothing is added and PhysicsScene gives an empty
        // shape no proxy.
        out.AddPiece(world, n);
    }
}

}  // namespace eng
