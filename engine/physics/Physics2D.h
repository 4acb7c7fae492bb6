#pragma once
// Physics queries over the current world's colliders. No simulation.
//
// "First" is the earliest-created collider that matches; the "All" forms list every match in
// creation order, and the NonAlloc forms fill the caller's buffer up to its size and return how
// many they wrote. Points on an edge count as inside. Only enabled colliders on objects active in
// the hierarchy, on a layer of the mask, are seen, and always at their current transforms.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                    int layerMask = DefaultRaycastLayers);

    // Negative or NaN radii find nothing; a radius of 0 tests the point.
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results,
                                     int layerMask = DefaultRaycastLayers);

    // A box of size (by magnitude) turned by angle degrees counter-clockwise about its centre.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    static int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask = DefaultRaycastLayers);

    // The upright box with corners a and b (in any order).
    static Collider2D* OverlapArea(Vector2 pointA, Vector2 pointB, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapAreaAll(Vector2 pointA, Vector2 pointB,
                                                   int layerMask = DefaultRaycastLayers);
    static int OverlapAreaNonAlloc(Vector2 pointA, Vector2 pointB, std::span<Collider2D*> results,
                                   int layerMask = DefaultRaycastLayers);

    // The nearest hit within distance along direction (any length). A ray that starts inside a
    // collider hits it at distance 0 with the normal opposite the direction; equal distances go to
    // the earliest collider. A zero direction or distance only tests the start point.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = DefaultRaycastLayers);
    // Every collider the ray meets, nearest first (one hit each).
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                                int layerMask = DefaultRaycastLayers);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
};

}  // namespace eng
