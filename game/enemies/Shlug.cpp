/*
 * Runs a cycle of walking, rolling, flying and unrolling. Update counts stateTimer down and
 * EndState takes the timed steps, from walk to roll and from roll to flight. Flight has no time
 * limit: it ends in Unroll, called from OnPostRebound when the rebounds are used up or from Update
 * when it is too far off screen. The landing test in Update closes the cycle. Damage codes,
 * velocity, collider and reboundMode all belong to the state, so a new transition must leave them
 * matching the state it enters.
 */
#include "game/enemies/Shlug.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Shlug, Enemy) {
    r.Field("state", &Shlug::state)
        .Field("stateTimer", &Shlug::stateTimer)
        .Field("circColl", &Shlug::circColl)
        .Field("boxColl", &Shlug::boxColl)
        .Field("reboundCounter", &Shlug::reboundCounter);
}

namespace {
const bool shlugAnims = eng::AnimatorRequirements::Declare(
    "Shlug", {{"Shlug_Walk"}, {"Shlug_Turn"}, {"Shlug_Roll"}, {"Shlug_Fly"}, {"Shlug_Unroll"}, {"Shlug_Die"}});
constexpr float SHLUG_AIM_MIN = 1e-5f;
}  // namespace

Shlug::Shlug() {
    SPEED_WALK = {30, 30};
    SPEED_FALL = {250, 250};
    SPEED_FLY = {250, 350};
    REBOUND_COUNT = {1, 3};
}

// Points the inherited coll at the shape now in use and enables that shape alone, so the two
// colliders never both answer for the body.
void Shlug::UseCollider(bool curled) {
    if (curled) {
        coll = circColl.Get();
        if (circColl) circColl->SetEnabled(true);
        if (boxColl) boxColl->SetEnabled(false);
    } else {
        coll = boxColl.Get();
        if (boxColl) boxColl->SetEnabled(true);
        if (circColl) circColl->SetEnabled(false);
    }
}

// The scale is taken straight from facing: an x of -1 mirrors the body, and a zero in either
// component would flatten it.
void Shlug::ApplyMirror() { transform()->SetLocalScale({facing.x, facing.y, 1}); }

void Shlug::Leaves() {
    if (op) op->SpawnLeafBomb(transform()->position() - eng::Vector3{0, SHLUG_LEAVES_BELOW, 0}, SHLUG_LEAVES);
}

void Shlug::Start() {
    if (!boxColl) boxColl = GetComponent<eng::BoxCollider2D>();
    if (!circColl) circColl = GetComponent<eng::CircleCollider2D>();
    Enemy::Start();
    triggerLeaves = true;
    transform()->Translate({0, SHLUG_LIFT, 0});
    onGroundTestSizeY = SHLUG_HALF_HEIGHT;
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 2;
    walkOnBlocks = true;
    facing = FACING_LEFT;
    vel = {-SPEED_WALK[dif], 0, 0};
    state = ST_WALKING;
    stateTimer = SHLUG_WALK_TIME;
    UseCollider(false);
}

// On hard the counter runs 3, 2, 1, 0 and the third rebound unrolls it; on normal the first one
// does. Testing for exactly 0 keeps a later rebound, at -1, from unrolling it again.
void Shlug::OnPostRebound(eng::Vector3) {
    --reboundCounter;
    PlaySound(SOUND_IMPACT);
    if (reboundCounter == 0) Unroll();
}

void Shlug::Unroll() {
    state = ST_UNROLLING;
    // Read from the flight velocity before vel.x is replaced below, so it unrolls the way it was
    // flying.
    facing.x = vel.x < 0 ? -1.0f : 1.0f;
    PlayStateAnimation("Unroll");
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    vel.x = SHLUG_UNROLL_SPEED * facing.x;
    // Moving down, it may have just come off a ceiling: the fall is stopped and, if the left or
    // middle ceiling distance is under 8, it is pushed 2 down to make room. CheckCeilings has to
    // run before the distances are read.
    if (vel.y < 0) {
        vel.y = 0;
        vel.z = 0;
        CheckCeilings();
        if (ceilingDistance[ONGROUND_LEFT] < SHLUG_LOW_CEILING || ceilingDistance[ONGROUND_CENTER] < SHLUG_LOW_CEILING)
            transform()->Translate({0, -SHLUG_CEILING_PUSH, 0});
    } else {
        // Level or rising, it makes a small hop instead, shedding leaves if the ground is less
        // than 1 away.
        vel.y = SHLUG_UNROLL_HOP;
        vel.z = 0;
        if (LowestGroundDistance() < 1) Leaves();
    }
    transform()->Translate({0, 1, 0});
    reboundMode = false;
    if (sounds.size() > SOUND_FLY && sounds[SOUND_FLY]) sounds[SOUND_FLY]->Stop();
    UseCollider(false);
}

void Shlug::EndState() {
    switch (state) {
        case ST_WALKING:
            if (FacingBall()) {
                state = ST_ROLLING;
                stateTimer = SHLUG_ROLL_TIME;
                PlayStateAnimation("Roll");
                damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
                UseCollider(true);
                vel = {-2 * SPEED_WALK[dif] * facing.x, SHLUG_HOP_UP, 0};  // a hop back, away from the ball
            } else {
                // The state stays walking, so when the 0.3 s turn runs out the same test is made
                // again, and it rolls if it now faces the ball.
                FaceBall();
                ApplyMirror();
                PlayStateAnimation("Turn");
                stateTimer = SHLUG_TURN_TIME;
            }
            break;
        case ST_ROLLING: {
            FaceBall();
            state = ST_FLYING;
            PlayStateAnimation("Fly");
            reboundMode = true;
            damageCode = {DCODE_WIN, DCODE_WIN};
            // Without a ball it aims 12 above itself and so flies straight up.
            const eng::Vector3 aim =
                (ball ? ball->transform()->position() : transform()->position()) + eng::Vector3{0, SHLUG_AIM_ABOVE_BALL, 0};
            const eng::Vector3 d = aim - transform()->position();
            const float len = d.magnitude();
            // Scales the offset to flight speed: on normal an offset of (30, 40) has length 50 and
            // gives (150, 200), a speed of 250. A near-zero length would divide by nothing, so it
            // gives no velocity.
            vel = len < SHLUG_AIM_MIN ? eng::Vector3() : d * (SPEED_FLY[dif] / len);
            PlaySound(SOUND_FLY);
            reboundCounter = REBOUND_COUNT[dif];
            break;
        }
        // Flight and unrolling end by rebound, distance or landing, so a timer running out there
        // changes nothing.
        default:
            break;
    }
}

void Shlug::Update() {
    if (PausedOrAsleep(SHLUG_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;
    // A timer that lands exactly on 0 runs out there.
    if (RunStateTimer(stateTimer)) EndState();

    switch (state) {
        case ST_WALKING:
            if (TurnAtLedgesAndWalls(SPEED_WALK[dif], "Turn")) ApplyMirror();
            break;
        case ST_ROLLING:
            ApplyFall(2 * SPEED_FALL[dif]);
            break;
        case ST_FLYING:
            facing = vel.x < 0 ? FACING_LEFT : FACING_RIGHT;
            if (ScreenDistH() > SHLUG_WINDOW) Unroll();
            break;
        case ST_UNROLLING:
            // Lands when the ground is nearer than this frame's fall: at 250 down and 0.02 s the
            // step is 5, so ground 3 away counts. Asking for downward speed lets the unroll hop
            // leave the ground first.
            if (vel.y < 0 && LowestGroundDistance() < -vel.y * dt) {
                LandOnGround();
                Leaves();
                state = ST_WALKING;
                PlayStateAnimation("Walk");
                stateTimer = SHLUG_WALK_TIME;
                vel = {facing.x * SPEED_WALK[dif], 0, 0};
            } else {
                ApplyFall(SPEED_FALL[dif]);
            }
            break;
        default:
            break;
    }
}
