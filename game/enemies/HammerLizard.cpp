/*
 * Runs an enemy that paces its ledge, stops to wind up, throws and walks on. Update calls the base
 * class, counts stateTimer down and calls EndState when it runs out, then checks in the same frame
 * whether the walk must break off to face the ball. Throws and turns both park the walk in
 * cachedVel, which works because either can begin only from ST_WALKING. Subclasses change speeds,
 * times and the throw itself, not the state machine.
 */
#include "game/enemies/HammerLizard.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(HammerLizard, Enemy) {
    r.Field("state", &HammerLizard::state).Field("stateTimer", &HammerLizard::stateTimer);
}

namespace {
const bool hammerLizardAnims = eng::AnimatorRequirements::Declare(
    "HammerLizard", {{"HammerLizard_Walk"}, {"HammerLizard_Throw"}, {"HammerLizard_Turn"}, {"HammerLizard_Die"}});
}  // namespace

HammerLizard::HammerLizard() {
    SPEED_WALK = {25, 25};
    TIME_WALK = {2.2f, 1.5f};
}

void HammerLizard::Start() {
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    treatSlopesAsSolid = true;
    vel = {-SPEED_WALK[dif], 0, 0};
    facing = FACING_LEFT;
    state = ST_WALKING;
    // FirstWalkTime is shorter than the usual walk: 2.2 - 1.2 = 1 s on normal, 1.5 - 1.2 = 0.3 s
    // on hard.
    stateTimer = FirstWalkTime();
    transform()->Translate({0, HAMMERLIZARD_LIFT, 0});
    wallTestHeight[1] = 0;
}

void HammerLizard::Update() {
    if (PausedOrAsleep(HAMMERLIZARD_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    // A timer that lands exactly on 0 ends its state too; waiting for "below 0" froze the lizard.
    if (RunStateTimer(stateTimer)) EndState();

    if (state == ST_WALKING) {
        if (FacingBall()) {
            // It walks to and fro while always facing the ball: backwards half the time.
            if (anim) anim->SetFloat("WalkDir", vel.x >= 0 ? facing.x : -facing.x);
        } else {
            state = ST_TURNING;
            // stateTimer is about to time the turn, so the walk's remainder moves to cachedTimer
            // first.
            cachedTimer = stateTimer;
            cachedVel = vel;
            vel = {};
            stateTimer = HAMMERLIZARD_TURN_TIME;
            PlayStateAnimation("Turn");
        }
    }
    // Ledges and walls turn the walk, never the facing.
    if ((!onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT]) && vel.x < 0) vel = {SPEED_WALK[dif], 0, 0};
    if ((!onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT]) && vel.x > 0) vel = {-SPEED_WALK[dif], 0, 0};
}

void HammerLizard::EndState() {
    switch (state) {
        case ST_WALKING:
            state = ST_CHARGING;
            stateTimer = HAMMERLIZARD_WINDUP_TIME;
            PlayStateAnimation("Throw");
            cachedVel = vel;
            vel = {};
            break;
        case ST_CHARGING:
            state = ST_FIRING;
            // vel stays zero through the recovery; the walk restarts only when ST_FIRING ends.
            stateTimer = RecoveryTime();
            ThrowHammers();
            break;
        case ST_FIRING:
            state = ST_WALKING;
            vel = cachedVel;
            stateTimer = TIME_WALK[dif];
            PlayStateAnimation("Walk");
            break;
        case ST_TURNING:
            state = ST_WALKING;
            vel = cachedVel;
            facing.x = -facing.x;
            // A walk resumed after a turn lasts at least 0.4 s: 0.1 s left becomes 0.4, while 1.5
            // s left stays 1.5.
            stateTimer = cachedTimer > HAMMERLIZARD_MIN_WALK_AFTER_TURN ? cachedTimer : HAMMERLIZARD_MIN_WALK_AFTER_TURN;
            PlayStateAnimation("Walk");
            break;
        default:
            break;
    }
}
