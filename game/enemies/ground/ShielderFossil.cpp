/*
 * Runs a walker through four states from Update, with two timers that count side by side. A ledge
 * or wall ahead calls Charge, and from there stateTimer moves it on through EndStateTimer: charge,
 * throw, then either a turn or a walk. TurnToward hands back to the walk state with a short
 * stateTimer, and that is what brings the second charge and throw after a turn. turnTimer covers
 * only the turn itself, during which nextFacing is already the new side while facing is still the
 * old one.
 */
#include "game/enemies/ground/ShielderFossil.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ShielderFossil, ShieldBearer) {
    r.Field("state", &ShielderFossil::state)
        .Field("stateTimer", &ShielderFossil::stateTimer)
        .Field("turnTimer", &ShielderFossil::turnTimer);
}

namespace {
// Nothing here reads the flag; its initialiser is there to register the animation names.
const bool fossilAnims = eng::AnimatorRequirements::Declare(
    "ShielderFossil", {{"ShielderFossil_Walk"}, {"ShielderFossil_Turn"}, {"ShielderFossil_Charge"},
                       {"ShielderFossil_Attack"}, {"ShielderFossil_Die"}});
}

ShielderFossil::ShielderFossil() {
    SPEED_WALK = {25, 25};
    TIME_CHARGE = {0.5f, 0.05f};
    TURN_TIME = 0.1f;
}

void ShielderFossil::Start() {
    Enemy::Start();
    HoldShieldLeft(FOSSIL_CONE);
    health = 1;
    walkOnBlocks = true;
    facing = nextFacing = FACING_LEFT;
    vel = {-SPEED_WALK[dif], 0, 0};
    StandOnFeet();
    state = ST_WALK;
    stateTimer = 0;
    turnTimer = 0;
}

void ShielderFossil::TurnToward(float side) {
    const bool right = side >= 0;
    nextFacing = right ? FACING_RIGHT : FACING_LEFT;
    vel = {(right ? 1.0f : -1.0f) * SPEED_WALK[dif], 0, 0};
    turnTimer = TURN_TIME;
    // Must come before state is overwritten below, since it undoes the doubled animation speed of
    // a run.
    if (state == ST_RUN && anim) anim->speed = 1;
    PlayStateAnimation("Turn");
    // Every touch breaks it while it turns; the shield's side moves at once.
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    damageVector = {right ? 1.0f : -1.0f, 0, 0};
    state = ST_WALK;
    stateTimer = 2 * TURN_TIME;
}

// Clearing vel also keeps a ledge from being seen twice, because both ledge tests in Update need
// movement toward it.
void ShielderFossil::Charge(float time) {
    vel = {};
    state = ST_PREATTACK;
    stateTimer = time;
    PlayStateAnimation("Charge");
}

void ShielderFossil::Update() {
    if (PausedOrAsleep(FOSSIL_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;

    const int began = state;
    if (began == ST_RUN) {
        if (vel.x < 0 && LeftBlocked())
            TurnToward(1);
        else if (vel.x > 0 && RightBlocked())
            TurnToward(-1);
    } else if (began == ST_WALK) {
        if (vel.x < 0 && LeftBlocked()) Charge(FOSSIL_LEDGE_CHARGE);
        if (vel.x > 0 && RightBlocked()) Charge(FOSSIL_LEDGE_CHARGE);
        const float ballX = ball ? ball->transform()->position().x : 0;
        // side is 1 with the ball to the left and -1 with it to the right, the opposite of
        // facing.x, so equal values mean the ball is behind. A bearer at 100 facing right with the
        // ball at 60 gets side 1 and runs right at 2 * 25 = 50.
        const float side = transform()->position().x - ballX >= 0 ? 1.0f : -1.0f;
        // The ball behind it wins over a charge this same frame.
        if (facing.x == nextFacing.x && side == facing.x) {
            vel = {facing.x * FOSSIL_RUN_FACTOR * SPEED_WALK[dif], 0, 0};
            if (anim) anim->speed = FOSSIL_RUN_FACTOR;
            state = ST_RUN;
        }
    }

    if (turnTimer > 0) {
        turnTimer -= TimeKeeper::capDeltaTime;
        if (turnTimer <= 0) {
            // Held at exactly 0 so that the facing and the damage codes change once for each turn.
            turnTimer = 0;
            facing = nextFacing;
            damageCode = {DCODE_WIN, DCODE_LOSE};
        }
    }
    if (RunStateTimer(stateTimer)) EndStateTimer();
}

void ShielderFossil::EndStateTimer() {
    switch (state) {
        case ST_WALK:
            // The moment after a turn.
            Charge(TIME_CHARGE[dif]);
            break;
        case ST_PREATTACK:
            PlayStateAnimation("Attack");
            stateTimer = FOSSIL_ATTACK_TIME;
            FireProjectile({facing.x * FOSSIL_THROW_X, FOSSIL_THROW_Y, 0});
            state = ST_ATTACK;
            break;
        // At a ledge the first throw ends in a turn. After the second one the bearer faces away
        // from the ledge, so it walks off unless that side is blocked too.
        case ST_ATTACK:
            if (LeftBlocked() && facing.x == FACING_LEFT.x) {
                TurnToward(1);
            } else if (RightBlocked() && facing.x == FACING_RIGHT.x) {
                TurnToward(-1);
            } else {
                state = ST_WALK;
                vel = {facing.x * SPEED_WALK[dif], 0, 0};
                PlayStateAnimation("Walk");
            }
            break;
        // A run can start with time left on stateTimer; when that runs out it changes nothing.
        default:
            break;
    }
}

void ShielderFossil::Die() {
    Enemy::Die();
    // A sound list with fewer than four entries leaves the death silent.
    if (SOUND_CRUMBLE < static_cast<int>(sounds.size()) && sounds[SOUND_CRUMBLE]) sounds[SOUND_CRUMBLE]->Play();
}
