/*
 * Starts from the caller's velocity or a slow sink, accelerates upward through a negative
 * fallSpeed and switches off near the water line or when its life ends. Each frame's sideways
 * jitter is drawn around the x kept in initialVel, so it does not build up.
 */
#include "game/effects/Bubble.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(Bubble, Particle) { r.Field("sprites", &Bubble::sprites); }

void Bubble::Awake() {
    Particle::Awake();
    if (rend && !sprites.empty())
        rend->sprite = sprites[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sprites.size())))];
}

void Bubble::Reset() {
    // The caller's velocity stands; a bubble given none starts sinking slowly.
    if (vel == eng::Vector3::zero()) vel = {0, BUBBLE_SINK, 0};
    initialVel = vel;
    dTime = BUBBLE_LIFE;
    fallSpeed = BUBBLE_RISE;
}

void Bubble::Update() {
    Particle::Update();
    if (Paused()) return;
    vel.x = initialVel.x + static_cast<float>(eng::Random::Range(-20, 20));
    if (gm && transform()->position().y > gm->waterLevel - BUBBLE_SURFACE_GAP) {
        // Cleared so that a reuse without a new velocity begins with the slow sink again.
        vel = eng::Vector3::zero();
        gameObject()->SetActive(false);
    }
}
