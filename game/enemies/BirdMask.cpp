/*
 * Alternates between pacing the floor and leaping at the ball. Walk starts a leap, the timer turns
 * it into a slower fall through EndState, and Airborne brings it back to walking on landing. One
 * stateTimer serves as leap length, beak time and recovery, so its meaning depends on state.
 */
#include "game/enemies/BirdMask.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(BirdMask, Enemy) { r.Field("state", &BirdMask::state).Field("stateTimer", &BirdMask::stateTimer); }

namespace {
const bool birdMaskAnims = eng::AnimatorRequirements::Declare(
    "BirdMask", {{"BirdMask_Move"}, {"BirdMask_Attack"}, {"BirdMask_PostAttack"}, {"BirdMask_Die"}});
}

void BirdMask::Start() {
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    stateTimer = BIRDMASK_FIRST_WAIT;
    facing = FACING_LEFT;
    vel = {-SPEED_WALK, 0, 0};
    state = ST_WALKING;
}

void BirdMask::Update() {
    if (PausedOrAsleep(BIRDMASK_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimer(stateTimer)) EndState();
    if (state == ST_WALKING)
        Walk();
    else
        Airborne();
}

void BirdMask::EndState() {
    switch (state) {
        case ST_ATTACKING:
            PlayStateAnimation("PostAttack");
            state = ST_POSTATTACK;
            stateTimer = ATTACK_ENDDELAY;
            // Halves the leap's velocity, and from here Airborne applies gravity.
            vel = vel * 0.5f;
            break;
        case ST_POSTATTACK:
            // Still in the air, but its beak no longer leads.
            damageCode = {DCODE_LOSE, DCODE_LOSE};
            // The state does not change here; only the landing in Airborne ends it.
            break;
        default:  // walking: the timer only holds off the next leap
            break;
    }
}

void BirdMask::Walk() {
    // While it recovers it keeps the facing it landed with.
    if (stateTimer == 0) FaceBall();
    const eng::Vector3 toBall = (ball ? ball->transform()->position() : eng::Vector3()) - transform()->position();
    // ATTACK_RANGE is compared with a squared distance, so it must hold a square: a reach of 50
    // units would be 2500.
    if (toBall.sqrMagnitude() < ATTACK_RANGE && stateTimer == 0) {
        // Normalized first, so the leap has speed SPEED_ATTACK whatever the rise.
        vel = eng::Vector3{facing.x, BIRDMASK_LEAP_RISE, 0}.normalized() * SPEED_ATTACK;
        damageCode = {DCODE_WIN, DCODE_WIN};
        state = ST_ATTACKING;
        stateTimer = ATTACK_DURATION;
        PlayStateAnimation("Attack");
    }
    // Backs away from a ledge or a wall without turning from the ball, even on the leap's first
    // frame.
    if (vel.x < 0 && (!onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT])) vel = {SPEED_WALK, 0, 0};
    // Not an else: with both sides blocked, a leftward walk is reversed twice in one frame and
    // ends up leftward again.
    if (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT])) vel = {-SPEED_WALK, 0, 0};
}

void BirdMask::Airborne() {
    // Tests the direction of motion as well as the contact, so a bounce is not undone while the
    // wall is still touched. Unlike in Walk, the facing turns with it.
    if ((vel.x < 0 && touchingWall[TOUCHINGWALL_LEFT]) || (vel.x > 0 && touchingWall[TOUCHINGWALL_RIGHT])) {
        vel.x = -vel.x;
        vel.z = 0;
        facing = vel.x < 0 ? FACING_LEFT : FACING_RIGHT;
    }
    if (state != ST_POSTATTACK) return;  // the leap itself flies straight
    ApplyFall(SPEED_FALL);
    if (HopLanded()) {
        state = ST_WALKING;
        vel = {facing.x * SPEED_WALK, 0, 0};
        PlayStateAnimation("Move");
        damageCode = {DCODE_LOSE, DCODE_LOSE};
        // Until this runs out, Walk neither turns it to the ball nor lets it leap again.
        stateTimer = ATTACK_RECOVERY;
    }
}
