#include "game/enemies/Bladebug.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(Bladebug, Enemy) {
    r.Field("bounceCount", &Bladebug::bounceCount).Field("spikesUp", &Bladebug::spikesUp);
}

namespace {
const bool bladebugAnims = eng::AnimatorRequirements::Declare(
    "Bladebug", {{"Bladebug_FlipSpikesLow"}, {"Bladebug_FlipSpikesHigh"}, {"Bladebug_Die"}});
}

Bladebug::Bladebug() {
    SPEED_FALL = {1100, 700};
    SPEED_JUMP = {250, 200};
    SPEED_WALK = {80, 60};
}

void Bladebug::Start() {
    Enemy::Start();
    // Spikes under it: a touch from below hurts the ball, from above kills the bug.
    damageRange = 180;
    damageVector = {0, -1, 0};
    damageCode = {DCODE_WIN, DCODE_LOSE};
    spikesUp = false;
    health = 1;
    facing = FACING_LEFT;
    vel = {-SPEED_WALK[dif], 0, 0};
}

void Bladebug::Update() {
    if (PausedOrAsleep(BLADEBUG_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    DoBounce();
}

void Bladebug::DoBounce() {
    if (HopLanded()) {
        if (GroundAbovePit()) {
            float jump = SPEED_JUMP[dif];
            if (++bounceCount == BLADEBUG_HIGH_EVERY) {
                bounceCount = 0;
                jump *= BLADEBUG_HIGH_JUMP;
            }
            vel = {facing.x * SPEED_WALK[dif], jump, 0};
            PlaySound(SOUND_BOUNCE);
            if (spikesUp) {
                PlayStateAnimation("FlipSpikesLow");
                spikesUp = false;
                damageVector = {0, -1, 0};
            } else {
                PlayStateAnimation("FlipSpikesHigh");
                spikesUp = true;
                damageVector = {0, 1, 0};
            }
        }
        // From the first landing on no floor holds it: over a pit to the level's bottom it drops
        // out of the level instead of bouncing there.
        dontMoveThroughFloors = false;
    }
    if (transform()->position().y < HOP_LANDING_CEILING && LowestGroundDistance() > BLADEBUG_AIRBORNE)
        TurnAtWallsInAir(SPEED_WALK[dif]);
    ApplyFall(SPEED_FALL[dif]);
}
