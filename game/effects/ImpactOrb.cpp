/*
 * Starts the orb at rest with 0.07 seconds of life.
 */
#include "game/effects/ImpactOrb.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(ImpactOrb, Particle) {}

void ImpactOrb::Reset(OwnReset) {
    vel = eng::Vector3::zero();
    dTime = IMPACT_ORB_LIFE;
}
