/*
 * Draws a list of points as a strip whose width and colour change along it. Both the bounds and
 * the drawing take their points from WorldPoints, so they agree on where the line lies.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"

namespace eng {

GLANCE_COMPONENT(LineRenderer, RendererComponent) {
    r.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
}

// An index out of range is ignored; the list does not grow.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vector3{};
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(positions.size());
    const Affine2D& m = transform()->localToWorld();
    for (const Vector3& p : positions) out.push_back(useWorldSpace ? Vector2(p) : m.Apply(p));
    return out;
}

Rect LineRenderer::GetBounds() {
    auto pts = WorldPoints();
    if (pts.empty()) return {};
    Vector2 lo = pts[0], hi = pts[0];
    for (Vector2 p : pts)
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // Half the wider end: widths 2 and 4 with multiplier 0.5 give 4 * 0.5 * 0.5 = 1 on each side.
    // A loop's closing segment needs no extra room, as it runs between two points already counted.
    float pad = std::max(startWidth, endWidth) * std::abs(widthMultiplier) * 0.5f;
    return Rect::MinMax(lo - Vector2{pad, pad}, hi + Vector2{pad, pad});
}

void LineRenderer::Draw(Canvas& canvas) {
    std::vector<StripVertex> strip;
    Canvas::StripFromLine(WorldPoints(), startWidth * widthMultiplier, endWidth * widthMultiplier, startColor, endColor,
                          loop, strip);
    canvas.DrawStrip(strip);
}

}  // namespace eng
