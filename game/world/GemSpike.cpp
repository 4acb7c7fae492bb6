/*
 * Undoes the parent's rotation once at start, leaving only a left-right flip that depends on that
 * rotation.
 */
#include "game/world/GemSpike.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(GemSpike, PosLockedAnimator) {}

// -180 wraps to 180 and mirrors; -90 wraps to 270 and does not.
bool GemSpike::MirroredFor(float parentDegrees) {
    float a = std::fmod(parentDegrees, 360.0f);
    if (a < 0) a += 360;
    return a == 90 || a == 180;
}

void GemSpike::Start() {
    PosLockedAnimator::Start();
    transform()->SetRotation(0);
    transform()->SetLocalPosition({GEMSPIKE_TILE_CENTER, GEMSPIKE_TILE_CENTER, 0});
    eng::Transform* parent = transform()->parent();
    if (parent && MirroredFor(parent->rotation())) transform()->SetLocalScale({-1, 1, 0});
}
