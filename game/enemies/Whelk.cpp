/*
 * A timed state machine: Update runs stateTimer, EndState picks the next state, and Turn, Emerge
 * and OnNeutralHit can break into a walk. Walls and ledges are tested after the timer, on the
 * velocity it left. A turn stores the walk's timer and velocity and EndState restores them, so
 * whoever calls Turn decides how the walk goes on.
 */
#include "game/enemies/Whelk.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(Whelk, Enemy) {
    r.Field("state", &Whelk::state).Field("stateTimer", &Whelk::stateTimer);
}

namespace {
const bool whelkAnims = eng::AnimatorRequirements::Declare(
    "Whelk", {{"Whelk_Walk"}, {"Whelk_Turn"}, {"Whelk_Emerge"}, {"Whelk_Out"}, {"Whelk_Hide"}, {"Whelk_Die"}});
}

Whelk::Whelk() {
    SPEED_WALK = {12, 12};
    DELAY_POST_FIRE = {1.5f, 1.25f};
    TIME_WALK = {1.5f, 1.25f};
}

void Whelk::Start() {
    Enemy::Start();
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    transform()->Translate({0, WHELK_LIFT, 0});
    health = 1;
    walkOnBlocks = false;
    walkOnSlopes = false;
    treatSlopesAsSolid = true;
    state = ST_WALKING;
    stateTimer = TIME_WALK[dif];
    PlayStateAnimation("Walk");
    FaceBall();
    // The cone points backward and down: its outside is the front and the top.
    damageRange = WHELK_CONE_RANGE;
    // Facing left, the axis is (1, -0.5), about 27 degrees below level toward the back. It depends
    // on facing, so FaceBall has to come first.
    damageVector = {-facing.x, WHELK_CONE_DOWN, 0};
    // The shot leaves just ahead of the shell's mouth.
    projectileLaunchOffset = {-4, -6, 0};
    vel = {facing.x * SPEED_WALK[dif], 0, 0};
    onGroundTestSizeX = WHELK_HALF_WIDTH;
    onGroundTestSizeY = WHELK_HALF_HEIGHT;
    deathXVelModifier = 0.5f;
}

void Whelk::Turn() {
    state = ST_TURNING;
    cachedTimer = stateTimer;
    cachedVel = vel;
    vel = {};
    stateTimer = WHELK_TURN_TIME;
    PlayStateAnimation("Turn");
}

void Whelk::Emerge() {
    state = ST_EMERGING;
    stateTimer = WHELK_EMERGE_TIME;
    vel = {};
    PlayStateAnimation("Emerge");
}

void Whelk::OnNeutralHit() {
    PlaySound(SOUND_NEUTRALHIT);
    if (dif == 1) {
        // A knock during the wait before a hard shot cancels that shot, because Emerge replaces
        // the state that would have fired it.
        if (state == ST_WALKING || state == ST_PREFIRENOLOOK) Emerge();
        return;
    }
    if (state != ST_WALKING) return;
    if (FacingBall()) {
        // Cutting the walk short lets EndState make the usual choice, which on normal is to come
        // out if it still faces the ball.
        stateTimer = WHELK_NEXT_FRAME;
    } else {
        Turn();
        // Set after Turn, which would otherwise overwrite it with the old walk's time.
        cachedTimer = WHELK_NEXT_FRAME;
    }
}

void Whelk::Update() {
    if (PausedOrAsleep(WHELK_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimerEveryFrame(stateTimer)) EndState();
    if (vel.x < 0 && (!onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT])) {
        // The new direction goes in before Turn, since Turn caches vel for the walk that follows;
        // the other way round it would walk on into the wall or over the ledge. Turn then zeroes
        // vel, so the second test cannot fire in the same frame.
        vel = {SPEED_WALK[dif], 0, 0};
        Turn();
    }
    if (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT])) {
        vel = {-SPEED_WALK[dif], 0, 0};
        Turn();
    }
}

void Whelk::EndState() {
    switch (state) {
        case ST_WALKING:
            // The next question comes after 0.5 s on normal and about 0.42 s on hard.
            if (!FacingBall()) {
                // It never turns to the ball by itself: it walks on a while and asks again.
                stateTimer = TIME_WALK[dif] / 3;
            } else if (dif == 1) {
                state = ST_PREFIRENOLOOK;
                stateTimer = WHELK_PREFIRE_TIME;
                vel = {};
            } else {
                Emerge();
            }
            break;
        case ST_EMERGING:
            state = ST_FIRING;
            stateTimer = WHELK_FIRE_TIME;
            // The second code is for touches outside the cone. It stays open from here until
            // ST_REHIDING ends; while emerging it is still closed.
            damageCode = {DCODE_NEUTRAL, DCODE_LOSE};
            PlayStateAnimation("Out");
            break;
        case ST_FIRING:
            state = ST_LOOKING;
            stateTimer = DELAY_POST_FIRE[dif];
            FireProjectile({});
            break;
        case ST_LOOKING:
            // Still open while it pulls back in.
            state = ST_REHIDING;
            stateTimer = WHELK_HIDE_TIME;
            PlayStateAnimation("Hide");
            break;
        case ST_REHIDING:
            state = ST_WALKING;
            stateTimer = TIME_WALK[dif];
            damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
            PlayStateAnimation("Walk");
            vel = {facing.x * SPEED_WALK[dif], 0, 0};
            break;
        case ST_TURNING:
            // Uses facing before the flip: the old front is the new back, which matches the
            // -facing.x in Start.
            damageVector = {facing.x, WHELK_CONE_DOWN, 0};
            facing.x = -facing.x;
            state = ST_WALKING;
            vel = cachedVel;
            stateTimer = cachedTimer;
            PlayStateAnimation("Walk");
            break;
        case ST_PREFIRENOLOOK:
            // Fired from inside the shell: no animation.
            FireProjectile({});
            // Passing through ST_REHIDING for a moment reuses its exit, which restarts the walk
            // with a full timer and a fresh velocity.
            state = ST_REHIDING;
            stateTimer = WHELK_NEXT_FRAME;
            break;
        default:
            break;
    }
}
