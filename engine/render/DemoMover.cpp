/*
 * Moves its object in a straight line each frame and turns it back at the borders of a rectangle.
 */
#include "engine/render/DemoMover.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

GLANCE_COMPONENT(DemoMover, Behaviour) {
    r.Field("velocity", &DemoMover::velocity).Field("spin", &DemoMover::spin).Field("area", &DemoMover::area);
}

void DemoMover::Update() {
    Vector3 p = transform()->position() + Vector3(velocity * Time::deltaTime);
    const float x0 = area[0], y0 = area[1], x1 = area[0] + area[2], y1 = area[1] + area[3];
    // The sign is set by side, not flipped, so the object always heads inward. With the default
    // area x spans 8 to 248: at 250 a velocity of 20 becomes -20, and the clamp puts x at 248.
    if (p.x < x0 || p.x > x1) velocity.x = p.x < x0 ? std::fabs(velocity.x) : -std::fabs(velocity.x);
    if (p.y < y0 || p.y > y1) velocity.y = p.y < y0 ? std::fabs(velocity.y) : -std::fabs(velocity.y);
    p.x = Mathf::Clamp(p.x, x0, x1);
    p.y = Mathf::Clamp(p.y, y0, y1);
    transform()->SetPosition(p);
    if (spin != 0) transform()->Rotate(spin * Time::deltaTime);
    // An eye looks where it goes.
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->lookDirection = velocity.normalized();
}

}  // namespace eng
