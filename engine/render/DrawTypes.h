#pragma once
// Plain data that drawn components hand to the frame's drawing.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// A rectangle of a texture placed in a renderer's local space.
struct SpritePiece {
    int sx = 0, sy = 0, sw = 0, sh = 0;  // source pixels, from the texture's top-left
    Vector2 lo, hi;                      // local corners, world units, y up
};

// An active sprite mask as the frame sees it.
struct MaskShape {
    const Sprite* sprite = nullptr;
    Affine2D worldToLocal;
    Vector2 lo, hi;
    float alphaCutoff = 0.2f;
};

struct StripVertex {
    Vector2 position;  // world
    Color color;
};

}  // namespace eng
