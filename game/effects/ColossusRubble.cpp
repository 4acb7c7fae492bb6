/*
 * Sets the sideways speed to twice the x offset from center, 10 units right giving 20, with a
 * random upward speed.
 */
#include "game/effects/ColossusRubble.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(ColossusRubble, Particle) {}

void ColossusRubble::Reset(eng::Vector3 center) {
    vel = {RUBBLE_SPREAD * (transform()->position().x - center.x), eng::Random::Range(RUBBLE_LIFT_MIN, RUBBLE_LIFT_MAX),
           0};
    dTime = RUBBLE_LIFE;
}
