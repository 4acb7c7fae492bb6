/*
 * Starts the spark at rest with 0.245 seconds of life, counted in unscaled time because Awake sets
 * ignoreTimeScale.
 */
#include "game/effects/NeutralImpactEffect.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(NeutralImpactEffect, Particle) {}

void NeutralImpactEffect::Awake() {
    Particle::Awake();
    ignoreTimeScale = true;
}

void NeutralImpactEffect::Reset(OwnReset) {
    vel = eng::Vector3::zero();
    dTime = NEUTRAL_IMPACT_LIFE;
}
