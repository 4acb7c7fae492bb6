/*
 * Moves in endless hops: each landing renews the upward and sideways speed, and ApplyFall then
 * acts on every live frame. Start gives no upward speed, so the first hop comes from the first
 * landing.
 */
#include "game/enemies/Pogogo.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(Pogogo, Enemy) {}

namespace {
const bool pogogoAnims = eng::AnimatorRequirements::Declare("Pogogo", {{"Pogogo_Die"}});
}

void Pogogo::Start() {
    Enemy::Start();
    damageRange = POGOGO_CONE;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_WIN, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    facing = FACING_LEFT;
    vel = {-SPEED_WALK, 0, 0};
}

void Pogogo::Update() {
    if (PausedOrAsleep(POGOGO_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    // Above this height landings and walls are not tested, but the fall goes on.
    if (transform()->position().y < HOP_LANDING_CEILING) {
        if (HopLanded()) {
            if (eng::Random::Range(0, 2) == 1) FaceBall();
            vel = {facing.x * SPEED_WALK, SPEED_JUMP, 0};
            PlaySound(SOUND_BOUNCE);
        }
        TurnAtWallsInAir(SPEED_WALK);
    }
    ApplyFall(SPEED_FALL);
}
