/*
 * A cycle of walking, charging and firing, each step timed by stateTimer and advanced by EndState.
 * Charging begins only if the walk ends facing the ball; otherwise it turns and remains in the
 * walking state for another, shorter spell. Update handles the state change before the ledge and
 * wall test, so that test sees the new velocity in the same frame.
 */
#include "game/enemies/Waddler.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(Waddler, Enemy) {
    r.Field("state", &Waddler::state).Field("stateTimer", &Waddler::stateTimer);
}

namespace {
const bool waddlerAnims = eng::AnimatorRequirements::Declare(
    "Waddler", {{"Waddler_Walk"}, {"Waddler_Charge"}, {"Waddler_Shoot"}, {"Waddler_Turn"}, {"Waddler_Die"}});
}

// The pairs are indexed by dif: the second entry halves the charge from 1 second to 0.5 and
// shortens the walk.
Waddler::Waddler() {
    SPEED_WALK = {30, 30};
    CHARGE_TIME = {1, 0.5f};
    WALK_TIME = {2.5f, 1.5f};
}

void Waddler::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, WADDLER_LAUNCH_DROP, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    facing = FACING_LEFT;
    vel = {-SPEED_WALK[dif], 0, 0};
    state = ST_WALKING;
    stateTimer = WALK_TIME[dif] - WADDLER_FIRST_WALK_CUT;
}

void Waddler::Update() {
    if (PausedOrAsleep(WADDLER_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimer(stateTimer)) EndState();
    // A trapped Waddler skips the ledge and wall test for this frame.
    if (StandStillIfTrapped()) return;
    TurnAtLedgesAndWalls(SPEED_WALK[dif], "Turn");
}

void Waddler::EndState() {
    switch (state) {
        case ST_WALKING:
            if (FacingBall()) {
                state = ST_CHARGING;
                stateTimer = CHARGE_TIME[dif];
                PlayStateAnimation("Charge");
                vel = {};
            } else {
                // Keeps sliding the old way while it turns, then looks again.
                PlayStateAnimation("Turn");
                FaceBall();
                stateTimer = WADDLER_TURN_TIME;
            }
            break;
        case ST_CHARGING:
            state = ST_FIRING;
            stateTimer = WADDLER_SHOOT_TIME;
            PlayStateAnimation("Shoot");
            // The shot sets its own course when re-armed.
            FireProjectile({});
            break;
        case ST_FIRING:
            state = ST_WALKING;
            stateTimer = WALK_TIME[dif];
            PlayStateAnimation("Walk");
            // Charging zeroed the velocity, so walking has to rebuild it from facing, which may
            // have changed since Start; boxed in, it stays at rest.
            vel = CheckIfTrapped() ? eng::Vector3() : eng::Vector3{facing.x * SPEED_WALK[dif], 0, 0};
            break;
        default:
            break;
    }
}
