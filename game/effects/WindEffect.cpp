/*
 * After the base step, eases the streak's width and sideways speed toward targets taken from the
 * current wind. With wind 60 the width target is 30 when dTime is 0.5 and 0 when it is 1 or 0.
 */
#include "game/effects/WindEffect.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(WindEffect, Particle) {}

void WindEffect::Reset(OwnReset) { dTime = DTIME; }

void WindEffect::Update() {
    Particle::Update();
    if (Paused()) return;
    const float wind = gm ? gm->windVel : 0;
    const float ease = eng::Mathf::Clamp01(WIND_EFFECT_EASE * StepTime());
    MAX_LENGTH = std::fabs(wind);
    // Longest half-way through its life.
    float length = static_cast<float>(eng::Mathf::SafeTruncate(MAX_LENGTH * (0.5f - std::fabs(dTime - 0.5f))));
    xSize += (length - xSize) * ease;
    transform()->SetLocalScale({static_cast<float>(eng::Mathf::SafeTruncate(xSize)), 1, 0});
    vel.x += (2 * wind - vel.x) * ease;
}
