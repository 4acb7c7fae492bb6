/*
 * Walks a javelin thrower around a post and backs it away from the ball. Two things run side by
 * side: stateTimer drives EndState, which alternates walking and charging and throws at the end of
 * a charge, while the flags retreating and jumping decide in Update whether Pace, Retreat or Fly
 * moves it. Knockback suspends both until EndState restores the stored state and timer. Only
 * Retreat starts a jump, and landing leads back to it, so jumping implies retreating.
 */
#include "game/enemies/Centurion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Centurion, JavelinThrower) {
    r.Field("retreating", &Centurion::retreating)
        .Field("jumping", &Centurion::jumping)
        .Field("cachedState", &Centurion::cachedState)
        .Field("cachedTimer", &Centurion::cachedTimer);
}

namespace {
const bool centurionAnims = eng::AnimatorRequirements::Declare(
    "Centurion", {{"Centurion_Walk"}, {"Centurion_Jump"}, {"Centurion_Turn"}, {"Centurion_Die"},
                  {"CenturionShield_Walk"}, {"CenturionShield_Jump"}, {"CenturionShield_Turn"},
                  {"CenturionShield_Slide"}});
}

Centurion::Centurion() {
    SPEED_WALK = {50, 50};
    SPEED_JUMP = {175, 175};
    SPEED_FALL = {425, 425};
    RANGE_RETREAT = {80, 70};
    SHOT_RATE = {0.9f, 1.5f};
    SPEED_KNOCKBACK = {20, 20};
    KNOCKBACK_STOP_RATE = {5, 5};
    KNOCKBACK_TIME = {0.25f, 0.25f};
    TIME_TURN = 0.75f;
}

void Centurion::Start() {
    Enemy::Start();
    SetUpThrower(facing.x);
    facing = FACING_LEFT;
    state = ST_WALKING;
    transform()->Translate({0, LIFT, 0});
    basePos = transform()->position();
    vel = {-SPEED_WALK[dif], 0, 0};
    // On hard the first walk lasts 0.5 s instead of the usual 1.5 s, so the first charge comes
    // sooner.
    stateTimer = dif == 1 ? HARD_FIRST_WALK : SHOT_RATE[0];
}

bool Centurion::InVisibleBand() const { return ScreenDistV() <= VISIBLE_BAND; }

// Sets the timer to the state's full length, so a caller that wants another time must write
// stateTimer afterwards, as the return from knockback does.
void Centurion::GoToState(int st) {
    if (st == ST_CHARGING) {
        state = st;
        stateTimer = CHARGE_TIME;
        RaiseJavelin();
    } else if (st == ST_WALKING) {
        state = st;
        stateTimer = SHOT_RATE[dif];
        LowerJavelin();
    }
}

// Keeps the direction it was moving in, zero counting as right. With these speeds it rises about
// 36 px and covers about 41 px sideways before it is back at its starting height.
void Centurion::Jump() {
    vel = {(vel.x >= 0 ? 1.0f : -1.0f) * SPEED_WALK[dif], SPEED_JUMP[dif], 0};
    jumping = true;
    PlayBody("Jump");
}

void Centurion::OnNeutralHit() {
    PlaySound(SOUND_NEUTRAL);
    // No shove in the air: during ST_KNOCKBACK Update returns before Fly, which applies the
    // gravity of the jump.
    if (jumping) return;
    if (anim) anim->Play("CenturionShield_Slide");
    // A second hit during the shove restarts it but keeps the first stored state. Storing
    // ST_KNOCKBACK would leave it stuck there, since GoToState ignores that value.
    if (state != ST_KNOCKBACK) {
        cachedState = state;
        cachedTimer = state == ST_CHARGING ? std::max(stateTimer, CHARGE_TIME) : stateTimer;
    }
    state = ST_KNOCKBACK;
    stateTimer = KNOCKBACK_TIME[dif];
    vel.x = hitVector.x * SPEED_KNOCKBACK[dif];
    vel.z = 0;
    if (std::fabs(vel.x) > KNOCKBACK_PUFF_OFFSET * SPEED_KNOCKBACK[dif] && !touchingWall[TOUCHINGWALL_LEFT] &&
        !touchingWall[TOUCHINGWALL_RIGHT])
        SpawnAirPuffAhead(vel.x);
}

void Centurion::EndState() {
    switch (state) {
        case ST_KNOCKBACK:
            GoToState(cachedState);
            stateTimer = cachedTimer;
            break;
        case ST_CHARGING:
            if (!InVisibleBand()) {
                // Out of sight it holds the javelin and looks again each frame: left at 0 the
                // charge would never end, and it would throw no more once it came back.
                stateTimer = THROW_WAIT;
            } else if (!FacingBall() || jumping) {
                stateTimer = THROW_WAIT;
            } else {
                GoToState(ST_WALKING);
                FireProjectile({});
            }
            break;
        case ST_WALKING:
            GoToState(ST_CHARGING);
            if (InVisibleBand()) PlaySound(SOUND_CHARGE);
            break;
        default:
            break;
    }
}

void Centurion::Update() {
    if (PausedOrAsleep(CENTURION_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;
    if (RunStateTimer(stateTimer)) EndState();

    if (state == ST_KNOCKBACK) {
        // Exponential decay slows it alike at any frame rate: after the full 0.25 s a shove of 20
        // px/s is down to about 5.7.
        vel.x *= std::exp(-KNOCKBACK_STOP_RATE[dif] * dt);
        vel.z = 0;
        if ((vel.x < 0 && (touchingWall[TOUCHINGWALL_LEFT] || !onGround[ONGROUND_LEFT])) ||
            (vel.x > 0 && (touchingWall[TOUCHINGWALL_RIGHT] || !onGround[ONGROUND_RIGHT])))
            vel = {};
        return;
    }
    RunTimedFlip("Turn");
    if (!retreating)
        Pace();
    else if (jumping)
        Fly();
    else
        Retreat();
}

void Centurion::Pace() {
    const float x = transform()->position().x;
    // It turns only while moving outward, so it can walk back in from beyond the limit. With the
    // post at x = 100 it turns right below 84, and at 83 moving right it is left alone.
    if (vel.x < 0 && (!onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT] || x < basePos.x - POST_RANGE))
        vel = {SPEED_WALK[dif], 0, 0};
    if (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT] || x > basePos.x + POST_RANGE))
        vel = {-SPEED_WALK[dif], 0, 0};
    const float ballX = ball ? ball->transform()->position().x : x;
    if (std::fabs(ballX - x) < RANGE_RETREAT[dif]) retreating = true;
}

void Centurion::Fly() {
    const float dt = TimeKeeper::capDeltaTime;
    vel.y -= SPEED_FALL[dif] * dt;
    const float ground = LowestGroundDistance();
    // Lands when this frame's fall would reach the ground: at 170 px/s down and 1/60 s, within
    // about 2.8 px. While it rises the right side is negative, so the floor it just left does not
    // count as a landing.
    if (ground < -vel.y * dt) {
        if (transform()->position().y - ground > PIT_FLOOR) {
            jumping = false;
            vel.y = 0;
            vel.z = 0;
            PlayBody("Walk");
        } else {
            // The ground below is the level's bottom: it falls out and no longer counts.
            dontMoveThroughFloors = false;
            fellOffScreen = true;
        }
        return;
    }
    if ((vel.x < 0 && touchingWall[TOUCHINGWALL_LEFT]) || (vel.x > 0 && touchingWall[TOUCHINGWALL_RIGHT])) vel.x = 0;
}

void Centurion::Retreat() {
    const float x = transform()->position().x;
    const float ballX = ball ? ball->transform()->position().x : x;
    if (std::fabs(ballX - x) > RANGE_RETREAT[dif]) {
        retreating = false;
        basePos = transform()->position();
        return;
    }
    // The direction is still last frame's, because vel is rewritten only below; Jump then carries
    // it on the same way.
    if ((vel.x < 0 && (!onGround[ONGROUND_LEFT] || wallDistance[0] < JUMP_WALL_DISTANCE)) ||
        (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || wallDistance[1] < JUMP_WALL_DISTANCE))) {
        Jump();
        return;
    }
    vel = {(x >= ballX ? 1.0f : -1.0f) * SPEED_WALK[dif], 0, 0};
}
