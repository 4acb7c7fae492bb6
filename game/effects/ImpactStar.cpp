/*
 * Throws the star in a random direction on reset and switches its gradient between two palettes by
 * frame parity. Reset reads isDamageStar to build the second palette, and does so each time
 * because a reused star can change kind. Without a recolourer the star still flies but does not
 * blink.
 */
#include "game/effects/ImpactStar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ImpactStar, Particle) {}

void ImpactStar::Awake() {
    Particle::Awake();
    ignoreTimeScale = true;
}

void ImpactStar::Reset() {
    // May replay the animation; the velocity and life it restores are replaced below.
    Particle::Reset();
    if (!rRend) rRend = GetComponent<RecolorRenderer>();
    if (!colorsMade) {
        colors[0] = RecolorRenderer::RecolorColor({1, 0.92156863f, 0.015686275f, 1}, {1, 1, 0.5f, 1}, {1, 1, 1, 1});
        colorsMade = true;
    }
    colors[1] = isDamageStar ? RecolorRenderer::RecolorColor(RecolorRenderer::RECOLOR_FLASH_BLACK,
                                                             RecolorRenderer::RECOLOR_FLASH_GRAY,
                                                             RecolorRenderer::RECOLOR_FLASH_WHITE)
                             : RecolorRenderer::RecolorColor({0, 0, 0, 1}, {0, 0.5f, 0, 1}, {0, 1, 0, 1});
    float vx = static_cast<float>(eng::Random::Range(-IMPACT_STAR_SPEED, IMPACT_STAR_SPEED));
    float vy = static_cast<float>(eng::Random::Range(-IMPACT_STAR_SPEED, IMPACT_STAR_SPEED));
    vel = {vx, vy, 0};
    dTime = IMPACT_STAR_LIFE;
    if (rRend) rRend->SetRecolorGradient(colors[1]);
    // Compares squares, so the limit is a speed of about 71: (30, 40) gives 2500 and is doubled to
    // (60, 80), while (60, 60) gives 7200 and stands.
    if (vel.sqrMagnitude() < IMPACT_STAR_SLOW_SQR) vel *= 2;
    // Two frames of motion at once, so the star leaves the point of impact at once.
    transform()->Translate(vel * (2 * TimeKeeper::capDeltaTime));
}

void ImpactStar::Update() {
    Particle::Update();
    if (Paused() || !rRend) return;
    rRend->SetRecolorGradient(colors[eng::Time::frameCount % 2]);
}
