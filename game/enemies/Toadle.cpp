/*
 * Repeats sitting, crouching and jumping. Timers end the sit and the crouch through EndState,
 * while the leap lasts until Jump finds the landing and starts the next sit. damageRange changes
 * with takeoff and landing, so the side the ball touches means something different in the air.
 */
#include "game/enemies/Toadle.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(Toadle, Enemy) {
    r.Field("state", &Toadle::state).Field("stateTimer", &Toadle::stateTimer).Field("jumpHeight", &Toadle::jumpHeight);
}

namespace {
const bool toadleAnims = eng::AnimatorRequirements::Declare(
    "Toadle", {{"Toadle_PreJump"}, {"Toadle_Jump"}, {"Toadle_Land"}, {"Toadle_Die"}});
}

Toadle::Toadle() {
    SPEED_FALL = {250, 300};
    SPEED_JUMP = {160, 50};
    SPEED_WALK = {40, 30};
    FIRST_SIT_TIME = {1, 0.5f};
    CROUCH_TIME = {0.3f, 0.1f};
    SIT_TIME = {0.6f, 0.1f};
}

void Toadle::Start() {
    Enemy::Start();
    state = ST_SIT;
    facing = FACING_LEFT;
    stateTimer = FIRST_SIT_TIME[dif];
    damageRange = TOADLE_SIT_CONE;
    damageVector = {0, 1, 0};
    // Inside the cone round damageVector the ball is hurt, outside it the toad is. Sitting, 270
    // degrees reach 135 to either side of straight up; in the air 90 reach 45.
    damageCode = {DCODE_WIN, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    vel = {};
    onGroundTestSizeX = TOADLE_HALF_WIDTH;
}

void Toadle::Update() {
    if (PausedOrAsleep(TOADLE_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimer(stateTimer)) EndState();
    if (state == ST_JUMP) Jump();
}

void Toadle::EndState() {
    switch (state) {
        case ST_SIT:
            state = ST_PREJUMP;
            stateTimer = CROUCH_TIME[dif];
            // The direction is fixed at the crouch; the takeoff uses this facing and does not look
            // for the ball again.
            FaceBall();
            PlayStateAnimation("PreJump");
            break;
        case ST_PREJUMP: {
            state = ST_JUMP;
            if (dif == 0) {
                vel = {facing.x * SPEED_WALK[0], SPEED_JUMP[0], 0};
            } else {
                // High and short, middle, then low and long.
                const int h = jumpHeight;
                // Step 3 gives (30, 150), step 2 (60, 100) and step 1 (90, 50), with x taking the
                // sign of facing.
                vel = {facing.x * SPEED_WALK[1] * static_cast<float>(TOADLE_JUMP_STEPS + 1 - h),
                       SPEED_JUMP[1] * static_cast<float>(h), 0};
                // Runs 3, 2, 1 and back to 3. It must stay within that range, as 0 would give a
                // jump with no lift.
                jumpHeight = h == 1 ? TOADLE_JUMP_STEPS : h - 1;
            }
            PlaySound(SOUND_BOUNCE);
            PlayStateAnimation("Jump");
            damageRange = TOADLE_JUMP_CONE;
            break;
        }
        default:  // in the air the landing ends the jump, not the timer
            break;
    }
}

void Toadle::Jump() {
    ApplyFall(SPEED_FALL[dif]);
    if (HopLanded()) {
        state = ST_SIT;
        stateTimer = SIT_TIME[dif];
        vel = {};
        damageRange = TOADLE_SIT_CONE;
        PlayStateAnimation("Land");
    }
    // Off a wall at the plain walk speed, also on hard.
    TurnAtWallsInAir(SPEED_WALK[dif]);
}
