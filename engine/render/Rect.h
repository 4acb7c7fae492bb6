/*
 * Rectangle arithmetic with closed edges: Contains and Overlaps accept touching borders, while
 * empty, and through it Union, treats a zero or negative width or height as nothing. Sizes are
 * stored as given and not normalised.
 */
#pragma once
// An axis-aligned rectangle: x, y is the lower-left corner (y up), as viewport rects and bounds use it.
#include "engine/core/Math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // lo must be the lower-left corner; swapped corners give negative sizes, for which empty() is
    // true.
    static constexpr Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // A flat line of zero height can still overlap, although empty() is true for it.
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty one is ignored.
    constexpr Rect Union(const Rect& o) const {
        // When both are empty the result is o, position included.
        if (empty()) return o;
        if (o.empty()) return *this;
        float lx = x < o.x ? x : o.x, ly = y < o.y ? y : o.y;
        float hx = xMax() > o.xMax() ? xMax() : o.xMax(), hy = yMax() > o.yMax() ? yMax() : o.yMax();
        return {lx, ly, hx - lx, hy - ly};
    }
    bool operator==(const Rect& o) const = default;
};

}  // namespace eng
