/*
 * Keeps a queue of timestamped positions behind a moving object and turns it into a coloured
 * strip. LateUpdate drops expired points, then records a new one once the object has moved far
 * enough; Draw expires again and builds the strip from what remains. New points go in at the back
 * stamped with the current time, so the queue stays sorted by age and expiry need only look at the
 * front.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"

namespace eng {

GLANCE_COMPONENT(TrailRenderer, RendererComponent) {
    r.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::AddPosition(Vector3 position) { points.push_back({position, Time::time}); }

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[index].position : Vector3{};
}

// Stops at the first point still young enough. With time at 5, a point born at 10 survives at
// exactly 15 and goes just after.
void TrailRenderer::Expire() {
    // A huge lifetime (the game freezes trails with one) simply keeps every point.
    while (!points.empty() && Time::time - points.front().born > static_cast<double>(time)) points.pop_front();
}

void TrailRenderer::LateUpdate() {
    // Runs before the emitting test, so a trail that stopped emitting still shortens and vanishes.
    Expire();
    if (!emitting) return;
    Vector3 p = transform()->position();
    // Measured from the last recorded point, not the last frame, so slow movement adds up until it
    // passes the threshold; z does not count.
    if (points.empty() || Vector2::Distance(points.back().position, p) >= minVertexDistance) AddPosition(p);
}

Rect TrailRenderer::GetBounds() {
    if (points.empty()) return {};
    Vector2 lo = points.front().position, hi = lo;
    for (const Point& p : points) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    // Half the wider end: widths 1 and 0 with multiplier 1 pad by 0.5. The absolute value keeps a
    // negative multiplier from shrinking the box.
    float pad = std::max(startWidth, endWidth) * std::abs(widthMultiplier) * 0.5f;
    return Rect::MinMax(lo - Vector2{pad, pad}, hi + Vector2{pad, pad});
}

void TrailRenderer::Draw(Canvas& canvas) {
    Expire();
    std::vector<Vector2> line;
    line.reserve(points.size() + 1);
    // Newest first: the start of the trail is at the object.
    if (emitting) line.push_back(transform()->position());
    for (auto it = points.rbegin(); it != points.rend(); ++it) line.push_back(it->position);
    std::vector<StripVertex> strip;
    Canvas::StripFromLine(line, startWidth * widthMultiplier, endWidth * widthMultiplier, startColor, endColor, false,
                          strip);
    canvas.DrawStrip(strip);
}

}  // namespace eng
