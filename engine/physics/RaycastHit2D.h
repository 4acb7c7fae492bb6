#pragma once
#include "engine/core/Math.h"

namespace eng {

class Collider2D;

// The answer of a ray query. Reads false when the ray met nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance over the ray's length; 0 for an endless ray

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
