/*
 * Walks, turns to the ball, charges, fires and walks again; a hit knocks it back, after which it
 * may scramble at a ledge or fall. Update runs the shared enemy step, then EndState when the
 * state's timer runs out, then StateRules for the work of each frame. GoToState sets timer,
 * animation and velocity together, while firing and knockback are entered by EndState and OnHit.
 * The tables filled in the constructor are indexed by dif.
 */
#include "game/enemies/Adamant.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Adamant, Enemy) {
    r.Field("state", &Adamant::state)
        .Field("stateTimer", &Adamant::stateTimer)
        .Field("fallDist", &Adamant::fallDist)
        .Field("projHoriz", &Adamant::projHoriz);
}

namespace {
const bool adamantAnims = eng::AnimatorRequirements::Declare(
    "Adamant", {{"Adamant_Walk"}, {"Adamant_Stuck"}, {"Adamant_Turn"}, {"Adamant_Charge"}, {"Adamant_Fire"},
                {"Adamant_Knockback"}, {"Adamant_Fall"}, {"Adamant_Scramble"}, {"Adamant_Die"}});
}

Adamant::Adamant() {
    SPEED_WALK = {20, 20};
    SPEED_KNOCKBACK = {25, 25};
    SPEED_FALL = {400, 400};
    KNOCKBACK_STOP_RATE = {5, 5};
    CHARGE_TIME = {0.5f, 0.5f};
    WALK_TIME = {2.5f, 1.5f};
    KNOCKBACK_TIME = {0.25f, 0.25f};
}

void Adamant::Start() {
    // The base leaves both pools alone; the one in use is set free below.
    dontUnparentProjectiles = true;
    Enemy::Start();
    // The choice has to be made before UnparentProjectiles, so that the call works on the
    // projectile in use.
    if (dif > 0) projectile = projHoriz;
    UnparentProjectiles();
    projectileLaunchOffset = {0, ADAMANT_LAUNCH_DROP, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    health = 1;
    walkOnBlocks = true;
    spawnHitSparkOnDeath = false;
    // Set before the first state, because walking takes its velocity from facing.
    facing = FACING_LEFT;
    GoToState(ST_WALKING);
}

void Adamant::ApplyMirror() { transform()->SetLocalScale({facing.x, facing.y, 1}); }

void Adamant::GoToState(int st) {
    switch (st) {
        case ST_WALKING:
            stateTimer = WALK_TIME[dif];
            // A trapped one is still in ST_WALKING with the normal timer, so it goes on to turn or
            // charge from where it stands.
            if (CheckIfTrapped()) {
                PlayStateAnimation("Stuck");
                vel = {};
            } else {
                PlayStateAnimation("Walk");
                vel = {facing.x * SPEED_WALK[dif], 0, 0};
            }
            break;
        case ST_CHARGING:
            stateTimer = CHARGE_TIME[dif];
            PlayStateAnimation("Charge");
            vel = {};
            break;
        case ST_FALL:
            stateTimer = 0;
            fallDist = 0;
            // Keeps the direction of travel at twice walking speed: a vel.x of -3 becomes -40.
            // fallDist restarts at 0 for the landing test in StateRules.
            vel = {(vel.x >= 0 ? 2 : -2) * SPEED_WALK[dif], ADAMANT_FALL_HOP, 0};
            PlayStateAnimation("Fall");
            // The ball passes through a falling Adamant.
            if (coll) coll->SetEnabled(false);
            break;
        case ST_SCRAMBLE:
            stateTimer = 0;
            PlayStateAnimation("Scramble");
            // Back toward the side that still has ground.
            facing = onGround[ONGROUND_LEFT] ? FACING_LEFT : FACING_RIGHT;
            vel = {facing.x * 2 * SPEED_WALK[dif], 0, 0};
            break;
        // Firing and knockback have no case here, so asking for them leaves the current state as
        // it is.
        default:
            return;
    }
    state = st;
}

void Adamant::OnHit() {
    Enemy::OnHit();
    PlaySound(SOUND_CLANK);
    // A further hit still gets the base handling and the clank but does not restart the push or
    // interrupt a fall.
    if (state == ST_KNOCKBACK || state == ST_FALL) return;
    PlayStateAnimation("Knockback");
    state = ST_KNOCKBACK;
    // GetVel recognises the frame of the push by the timer still holding exactly this value.
    stateTimer = KNOCKBACK_TIME[dif];
    KnockBack(SPEED_KNOCKBACK[dif]);
}

eng::Vector3 Adamant::GetVel() {
    // On the frame of the push the ball is sent back the way the Adamant moves.
    if (state == ST_KNOCKBACK && stateTimer == KNOCKBACK_TIME[dif]) return {-vel.x, vel.y, 0};
    return Enemy::GetVel();
}

void Adamant::Update() {
    if (PausedOrAsleep(ADAMANT_WINDOW)) return;
    Enemy::Update();
    // The base step can leave it dead, and a dead one must not go on to change state.
    if (health <= 0) return;
    if (gm && gm->waterLevel > transform()->position().y - ADAMANT_DROWN_DEPTH) {
        TakeDamage();
        return;
    }
    // EndState goes first, so StateRules already works on the new state in the same frame.
    if (RunStateTimer(stateTimer)) EndState();
    StateRules();
}

void Adamant::EndState() {
    switch (state) {
        case ST_WALKING:
            if (FacingBall()) {
                GoToState(ST_CHARGING);
                break;
            }
            // Looks again after the turn, as often as the ball crosses over.
            FaceBall();
            // Stands still for the turn. The state stays ST_WALKING, which brings the short timer
            // back to this case.
            vel = {};
            ApplyMirror();
            PlayStateAnimation("Turn");
            stateTimer = ADAMANT_TURN_TIME;
            break;
        case ST_SCRAMBLE:
            GoToState(ST_CHARGING);
            break;
        case ST_CHARGING:
            state = ST_FIRING;
            stateTimer = ADAMANT_FIRE_TIME;
            PlayStateAnimation("Fire");
            if (dif == 0) {
                FireProjectile({});  // the shot aims itself
            } else {
                // With a facing.x of -1 the three shots go along (-1, 0), (-1, 1) and (-1, -1).
                FireProjectile({facing.x, 0, 0});
                FireProjectile({facing.x, 1, 0});
                FireProjectile({facing.x, -1, 0});
            }
            break;
        case ST_FIRING:
            GoToState(ST_WALKING);
            break;
        case ST_KNOCKBACK:
            if (!OnGround()) {
                GoToState(ST_FALL);
                break;
            }
            // Charging keeps this facing; a scramble replaces it in GoToState with the side that
            // has ground.
            FaceBall();
            GoToState(onGround[ONGROUND_LEFT] && onGround[ONGROUND_RIGHT] ? ST_CHARGING : ST_SCRAMBLE);
            break;
        default:
            break;
    }
}

void Adamant::StateRules() {
    const float dt = TimeKeeper::capDeltaTime;
    switch (state) {
        case ST_WALKING:
            if (TurnAtLedgesAndWalls(SPEED_WALK[dif], "Turn")) ApplyMirror();
            break;
        case ST_CHARGING:
            FaceBall();
            break;
        case ST_KNOCKBACK:
            if (OnGround()) {
                // Exponential decay gives the same slowdown at different frame rates: at rate 5
                // over 0.25 seconds a speed of 25 drops to about 7.
                vel.x *= std::exp(-KNOCKBACK_STOP_RATE[dif] * dt);
                vel.z = 0;
            } else {
                GoToState(ST_FALL);
            }
            StopAgainstWall();
            break;
        case ST_FALL:
            if (!OnGround()) {
                ApplyFall(SPEED_FALL[dif]);
                // The absolute value makes upward travel count toward the total as well.
                fallDist += std::fabs(vel.y * dt);
                break;
            }
            // It survives only a short enough fall that ends off a damage tile; otherwise it
            // breaks below.
            if (fallDist <= ADAMANT_SAFE_FALL && !DamageTileAt(ADAMANT_LANDING_PROBE)) {
                GoToState(ST_WALKING);
                if (anim) anim->speed = 1;
                // Undoes the switch-off made on entering the fall, so that the ball meets it
                // again.
                if (coll) coll->SetEnabled(true);
                break;
            }
            TakeDamage();
            // A burst of five stars where it broke.
            if (op) op->SpawnImpactStars(transform()->position(), {}, false);
            break;
        case ST_SCRAMBLE:
            // The scramble starts with its timer at 0 and runs until both sides have ground.
            // Testing for 0 keeps the settle time from being restarted while it counts down; its
            // end leads to charging through EndState.
            if (onGround[ONGROUND_LEFT] && onGround[ONGROUND_RIGHT] && stateTimer == 0)
                stateTimer = ADAMANT_SCRAMBLE_SETTLE;
            break;
        default:
            break;
    }
}
