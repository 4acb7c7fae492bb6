/*
 * A walking, firing enemy driven by state and stateTimer. Update first lets EndState finish a
 * state whose time has run out, then the switch moves the current one. Walking leads to the
 * wind-up, the shot and back to walking, with Turn stepping in at ledges, walls or when the ball
 * is behind. OnNeutralHit breaks into that cycle with a flip, which goes through stuck and unflip
 * before walking resumes. Flip and unflip end on touching down, the other timed states by the
 * clock.
 */
#include "game/enemies/Shelly.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Shelly, Enemy) { r.Field("state", &Shelly::state).Field("stateTimer", &Shelly::stateTimer); }

namespace {
const bool shellyAnims = eng::AnimatorRequirements::Declare(
    "Shelly", {{"Shelly_Walk"}, {"Shelly_Turn"}, {"Shelly_Prefire"}, {"Shelly_Fire"}, {"Shelly_Flip"}, {"Shelly_Stuck"},
               {"Shelly_Unflip"}, {"Shelly_Die"}});
}

Shelly::Shelly() {
    SPEED_WALK = {30, 30};
    FIRE_TIME = {1, 1};
    STUCK_TIME = {1, 1};
}

void Shelly::Start() {
    Enemy::Start();
    projectileLaunchOffset = {-8, -6, 0};
    damageRange = SHELLY_CONE;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_WIN, DCODE_NEUTRAL};
    health = 1;
    facing = FACING_LEFT;
    walkOnBlocks = true;
    transform()->Translate({0, SHELLY_LIFT, 0});
    state = ST_WALK;
    onGroundTestSizeX = onGroundTestSizeY = SHELLY_HALF_SIZE;
    deathXVelModifier = SHELLY_DEATH_THROW;
    vel = {facing.x * SPEED_WALK[dif], 0, 0};
}

// The facing stays as it was until EndState closes the turn, so other code sees the old direction
// for the length of SHELLY_TURN_TIME.
void Shelly::Turn() {
    vel = {};
    state = ST_TURN;
    stateTimer = SHELLY_TURN_TIME;
    PlayStateAnimation("Turn");
}

void Shelly::OnNeutralHit() {
    // One already in the air from a flip is not thrown again, but a hit while it is stuck or
    // righting itself starts a new flip.
    if (state == ST_FLIP) return;
    state = ST_FLIP;
    const float ballX = ball ? ball->transform()->position().x : 0;
    // Thrown up and away from the ball.
    vel = {ballX <= transform()->position().x ? SHELLY_FLIP_THROW_X : -SHELLY_FLIP_THROW_X, SHELLY_FLIP_THROW_Y, 0};
    PlayStateAnimation("Flip");
    // The entry that Start set to DCODE_WIN is turned round while it lies on its back, and landing
    // from the unflip restores it. The size test guards the index.
    if (damageCode.size() >= 2) damageCode[0] = DCODE_LOSE;
    PlaySound(SOUND_FLIP);
    PlaySound(SOUND_CLANK);
    // The sizes for lying on its back last until it touches down, when the ST_FLIP case puts the
    // normal ones back.
    onGroundTestSizeX = SHELLY_FLIPPED_HALF_WIDTH;
    wallTestHeight = {SHELLY_FLIPPED_WALL_HEIGHT, SHELLY_FLIPPED_WALL_HEIGHT};
}

void Shelly::Update() {
    if (PausedOrAsleep(SHELLY_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    // Run ahead of the switch, so a state begun here already gets its first step in this frame.
    if (RunStateTimer(stateTimer)) EndState();

    const float dt = TimeKeeper::capDeltaTime;
    switch (state) {
        case ST_WALK:
            Walk();
            break;
        case ST_FIRE:
            // Works out as vel * exp(-SHELLY_RECOIL_DECAY * dt), so the slowing over a given time
            // does not depend on how many frames it is split into.
            vel = vel - vel * std::clamp(1 - std::exp(-SHELLY_RECOIL_DECAY * dt), 0.0f, 1.0f);
            // The recoil never pushes it over an edge.
            if (!onGround[ONGROUND_LEFT] || !onGround[ONGROUND_RIGHT]) vel = {};
            break;
        case ST_FLIP:
            ApplyFall(SHELLY_FALL);
            // The probe reaches past the feet by two frames of fall: with a dt of 0.02 and vel.y
            // at -100 that is 4 units lower. It comes before the landing test, so a damaging tile
            // kills it instead of leaving it stuck.
            if (DamageTileAt(2 * dt * vel.y - onGroundTestSizeY)) {
                spawnHitSparkOnDeath = false;
                deathXVelModifier = 1;
                TakeDamage();
                break;
            }
            if (TouchedDown()) {
                vel = {};
                state = ST_STUCK;
                stateTimer = STUCK_TIME[dif];
                PlayStateAnimation("Stuck");
                onGroundTestSizeX = SHELLY_HALF_SIZE;
                wallTestHeight = {SHELLY_HALF_SIZE, SHELLY_HALF_SIZE};
            }
            break;
        case ST_UNFLIP:
            ApplyFall(SHELLY_FALL);
            if (TouchedDown()) {
                if (damageCode.size() >= 2) damageCode[0] = DCODE_WIN;  // its top hurts again
                state = ST_WALK;
                PlayStateAnimation("Walk");
                // In ST_WALK the timer is the wait before the next shot, not the end of the state.
                stateTimer = FIRE_TIME[dif];
                vel = {facing.x * SPEED_WALK[dif], 0, 0};
            }
            break;
        default:
            break;
    }
}

void Shelly::Walk() {
    // Checked before the ball, so it does not stop to fire with a ledge or wall ahead.
    if (LedgeOrWallAhead()) {
        Turn();
        return;
    }
    const float ballY = ball ? ball->transform()->position().y : 0;
    // Both conditions must hold to attack: the ball is near its own height and the wait since the
    // last shot or turn is over.
    if (std::fabs(ballY - transform()->position().y) >= SHELLY_LEVEL_RANGE || stateTimer > 0) return;
    if (!FacingBall()) {
        Turn();
        return;
    }
    state = ST_PREFIRE;
    vel = {};
    PlayStateAnimation("Prefire");
    stateTimer = SHELLY_PREFIRE_TIME;
}

void Shelly::EndState() {
    switch (state) {
        case ST_PREFIRE:
            // The ball may have passed over it during the wind-up; without this second look the
            // shot would leave in the wrong direction.
            if (!FacingBall()) {
                Turn();
                break;
            }
            state = ST_FIRE;
            PlayStateAnimation("Fire");
            stateTimer = SHELLY_FIRE_TIME;
            // The level shot scales this direction by its own speed.
            FireProjectile({facing.x, 0, 0});
            // Pushed against its facing: a shot to the left, facing.x -1, gives a positive x
            // speed, which ST_FIRE then wears down.
            vel = {-SHELLY_RECOIL * facing.x, 0, 0};
            break;
        case ST_FIRE:
            state = ST_WALK;
            PlayStateAnimation("Walk");
            stateTimer = FIRE_TIME[dif];
            vel = {facing.x * SPEED_WALK[dif], 0, 0};
            break;
        case ST_STUCK:
            state = ST_UNFLIP;
            // A small hop gets it off the ground, and the ST_UNFLIP case waits for the landing
            // before it walks again.
            vel = {0, SHELLY_UNFLIP_HOP, 0};
            PlayStateAnimation("Unflip");
            break;
        case ST_TURN:
            state = ST_WALK;
            // Flipped before the velocity is worked out, so it leaves the other way: from facing
            // -1 it walks off at +30.
            facing.x = -facing.x;
            vel = {facing.x * SPEED_WALK[dif], 0, 0};
            stateTimer = SHELLY_AFTER_TURN_TIME;
            break;
        default:
            break;
    }
}
