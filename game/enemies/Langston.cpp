/*
 * Runs a soldier that paces around its post, charges and throws a javelin when the ball is in
 * front, and is shoved back when its shield is hit. stateTimer times each state and EndState picks
 * the next one, while Update can break into that with a turn and OnNeutralHit with a shove. Both
 * interruptions share cachedTimer, and OnNeutralHit keeps the state to go back to in cachedState.
 * Pacing and the footing check come after the state step, so they have the last word on vel.
 */
#include "game/enemies/Langston.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Langston, JavelinThrower) {
    r.Field("cachedState", &Langston::cachedState).Field("cachedTimer", &Langston::cachedTimer);
}

namespace {
const bool langstonAnims = eng::AnimatorRequirements::Declare(
    "Langston", {{"Langston_Walk"}, {"Langston_Turn"}, {"Langston_Die"}, {"LangstonShield_Walk"},
                 {"LangstonShield_Turn"}, {"LangstonShield_Slide"}});
const bool overlayAnims =
    eng::AnimatorRequirements::Declare("LangstonJavelinOverlay", {{JavelinThrower::OVERLAY_APPEAR}});
}  // namespace

Langston::Langston() {
    SPEED_WALK = {30, 30};
    // Undisturbed, throws come 1.2 + 0.5 = 1.7 s apart on normal and 1.5 + 0.5 = 2 s on hard, the
    // second term being CHARGE_TIME.
    SHOT_RATE = {1.2f, 1.5f};
    SPEED_KNOCKBACK = {20, 20};
    KNOCKBACK_STOP_RATE = {5, 5};
    KNOCKBACK_TIME = {0.25f, 0.25f};
}

void Langston::Start() {
    Enemy::Start();
    // Its facing is set before the cone, so the shield starts on the left whatever the ball.
    facing = FACING_LEFT;
    SetUpThrower(facing.x);
    vel = {-SPEED_WALK[dif], 0, 0};
    state = ST_WALKING;
    stateTimer = SHOT_RATE[dif];
    transform()->Translate({0, LIFT, 0});
    basePos = transform()->position();
}

void Langston::GoToState(int st) {
    switch (st) {
        case ST_WALKING:
            state = st;
            stateTimer = SHOT_RATE[dif];
            // Each new walk heads the way it faces; a throw needs the ball in front, so it sets
            // off toward the ball afterwards.
            vel = {facing.x * SPEED_WALK[dif], 0, 0};
            break;
        case ST_CHARGING:
            state = st;
            // vel is left alone, so it keeps pacing while it charges.
            stateTimer = CHARGE_TIME;
            // A javelin still raised from before is not raised again.
            if (!OverlayShown()) {
                RaiseJavelin();
                PlaySound(SOUND_CHARGE);
            }
            break;
        default:
            break;
    }
}

bool Langston::LeftClosed() const { return !onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT]; }
bool Langston::RightClosed() const { return !onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT]; }

void Langston::StopAtEdges() {
    if ((vel.x < 0 && LeftClosed()) || (vel.x > 0 && RightClosed())) vel = {};
}

void Langston::OnNeutralHit() {
    PlaySound(SOUND_NEUTRAL);
    if (anim) anim->Play("LangstonShield_Slide");
    if (state == ST_TURNING) {
        // A turn resumes whatever the last shove saved, and a turn is nothing to resume: a shove
        // mid-turn would re-arm the shove at every expiry. It walks on with the time the turn kept.
        cachedState = ST_WALKING;
    } else if (state != ST_KNOCKBACK) {
        // A second shove during a shove must not save ST_KNOCKBACK, or there would be no state to
        // go back to; the first saved state stands, and only speed and time start afresh.
        cachedState = state;
        // A charge cut short gets its full 0.5 s back: 0.1 s left becomes 0.5.
        cachedTimer = state == ST_CHARGING ? std::max(stateTimer, CHARGE_TIME) : stateTimer;
    }
    state = ST_KNOCKBACK;
    stateTimer = KNOCKBACK_TIME[dif];
    vel.x = hitVector.x * SPEED_KNOCKBACK[dif];
    vel.z = 0;
    // SPEED_KNOCKBACK cancels out of this test, so the puff depends on how far sideways hitVector
    // points.
    if (std::fabs(vel.x) > KNOCKBACK_PUFF_OFFSET * SPEED_KNOCKBACK[dif] && !touchingWall[TOUCHINGWALL_LEFT] &&
        !touchingWall[TOUCHINGWALL_RIGHT] && op) {
        const float s = vel.x < 0 ? -1.0f : 1.0f;
        const eng::Vector3 p = transform()->position();
        op->SpawnAirPuff({p.x - AIR_PUFF_AHEAD * s, p.y - PUFF_DROP, p.z}, {s, 1, 1});
    }
    StopAtEdges();
}

void Langston::EndState() {
    switch (state) {
        case ST_WALKING:
            GoToState(ST_CHARGING);
            break;
        case ST_CHARGING:
            if (FacingBall()) {
                GoToState(ST_WALKING);
                FireProjectile({});
                LowerJavelin();
                SetOverlayPosition({OVERLAY_X, OVERLAY_Y, 0});
            } else {
                stateTimer = THROW_WAIT;
            }
            break;
        case ST_TURNING:
            // Assigned directly, without GoToState, so vel and a raised javelin carry over the
            // turn.
            state = cachedState;
            stateTimer = cachedTimer;
            facing.x = -facing.x;
            damageVector = {facing.x, 0, 0};
            break;
        case ST_KNOCKBACK:
            GoToState(cachedState);
            stateTimer = cachedTimer;
            break;
        default:
            break;
    }
}

void Langston::Update() {
    if (PausedOrAsleep(LANGSTON_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;

    if (RunStateTimer(stateTimer)) EndState();

    switch (state) {
        case ST_KNOCKBACK:
            if ((vel.x < 0 && LeftClosed()) || (vel.x > 0 && RightClosed())) {
                vel = {};
            } else if (!(vel == eng::Vector3())) {
                // The exponential makes the slowing independent of frame length: 0.25 s at rate 5
                // leaves e^-1.25, about 29%, so a speed of 20 falls to about 5.7.
                vel.x *= std::exp(-KNOCKBACK_STOP_RATE[dif] * dt);
                vel.z = 0;
            }
            break;
        case ST_CHARGING:
            SlideOverlayHome();
            break;
        case ST_TURNING:
            if (OverlayShown()) SlideOverlayAcross(stateTimer);
            break;
        default:
            break;
    }

    if (state != ST_TURNING) {
        // turnTimer is the wait before a turn here, unlike in RunTimedFlip, where it times the
        // flip; the flip itself runs on stateTimer in ST_TURNING.
        if (FacingBall()) {
            turnTimer = 0;
        } else {
            bool turn = dif == 0;
            if (!turn) {
                if (turnTimer > 0) {
                    turnTimer -= dt;
                    turn = turnTimer <= 0;
                } else {
                    turnTimer = TIME_TURN;
                }
            }
            if (turn) {
                cachedTimer = stateTimer;
                state = ST_TURNING;
                stateTimer = TURN_FLIP_TIME;
                PlayBody("Turn");
                if (dif == 1) turnTimer = 0;
            }
        }
    }

    // A shove may carry it past POST_RANGE; once it is over, a speed leading further away is
    // turned back toward the post.
    if (state != ST_KNOCKBACK) {
        const float x = transform()->position().x;
        if (vel.x < 0 && (LeftClosed() || x < basePos.x - POST_RANGE)) {
            // With the way back closed as well, it can't return, so the post moves to where it
            // stands.
            if (RightClosed())
                basePos.x = x;
            else
                vel = {SPEED_WALK[dif], 0, 0};
        }
        if (vel.x > 0 && (RightClosed() || x > basePos.x + POST_RANGE)) {
            if (LeftClosed())
                basePos.x = x;
            else
                vel = {-SPEED_WALK[dif], 0, 0};
        }
    }

    // A one-tile pillar: nowhere to pace.
    if (mapC) {
        // Done last and in every state, so it overrides the pacing above and a shove alike.
        const eng::Vector3 p = transform()->position();
        if (mapC->MapContents(p.x - FOOTING_PROBE, p.y - FOOTING_PROBE) == MapContainer::EMPTY &&
            mapC->MapContents(p.x + FOOTING_PROBE, p.y - FOOTING_PROBE) == MapContainer::EMPTY)
            vel = {};
    }
}
