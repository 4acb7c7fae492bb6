/*
 * Runs a walking enemy whose stops all share stateTimer: when it runs out, the switch in Update
 * picks the next state. GoToState does the setup for walking, charging and turning, while the
 * states after a flip or a turn to the ball are set directly. Shots are fired on the way from
 * charging to walking, not during the charge. atkCount holds what is left of the current volley.
 */
#include "game/enemies/Mulchy.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/ObjectPooler.h"

GLANCE_COMPONENT(Mulchy, Enemy) {
    r.Field("state", &Mulchy::state).Field("stateTimer", &Mulchy::stateTimer).Field("atkCount", &Mulchy::atkCount);
}

namespace {
const bool mulchyAnims = eng::AnimatorRequirements::Declare(
    "Mulchy", {{"Mulchy_Walk"}, {"Mulchy_Shoot"}, {"Mulchy_Turn"}, {"Mulchy_Die"}});
constexpr float MULCHY_LIFT = 7;
constexpr float MULCHY_WALL_TEST_HEIGHT = 15;
constexpr float MULCHY_DEATH_KNOCKBACK = 0.5f;
constexpr float MULCHY_DEATH_FALL = 150;
}  // namespace

Mulchy::Mulchy() {
    SPEED_WALK = {20, 20};
    SHOT_RATE = {1, 0.5f};
    COUNT_ATTACK = {1, 3};
}

void Mulchy::Start() {
    Enemy::Start();
    StartRoutine(CycleParticles());
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 5;
    walkOnBlocks = true;
    vel = {-SPEED_WALK[dif], 0, 0};
    facing = FACING_LEFT;
    state = ST_WALKING;
    stateTimer = SHOT_RATE[dif];
    if (sounds.size() > SOUND_WALK && sounds[SOUND_WALK])
        sounds[SOUND_WALK]->SetVolume(SetProximityVolume(MULCHY_RUSTLE_RANGE));
    PlaySoundAfterRandomDelay(SOUND_WALK, 1.0f);
    onGroundTestSizeY -= 1;
    wallTestHeight = {MULCHY_WALL_TEST_HEIGHT, MULCHY_WALL_TEST_HEIGHT};
    transform()->Translate({0, MULCHY_LIFT, 0});
    deathXVelModifier = MULCHY_DEATH_KNOCKBACK;
    deathYVel = MULCHY_DEATH_FALL;
    projectileLaunchOffset = {0, -16, 0};
}

void Mulchy::GoToState(int st) {
    switch (st) {
        case ST_WALKING: {
            const int leaving = state;
            // On normal a ball well below it makes it wait twice as long between shots.
            const float ballY = ball ? ball->transform()->position().y : transform()->position().y;
            stateTimer = dif == 0 && ballY < transform()->position().y - MULCHY_BALL_BELOW ? 2 * SHOT_RATE[0]
                                                                                         : SHOT_RATE[dif];
            PlayStateAnimation("Walk");
            PlaySoundAfterRandomDelay(SOUND_WALK, 1.0f);
            vel = {facing.x * SPEED_WALK[dif], 0, 0};
            // Only a finished charge fires; coming here from a ledge turn just restarts the walk
            // and its full shot wait.
            if (leaving == ST_CHARGING) {
                FireProjectile({});
                --atkCount;
                if (atkCount > 0) {
                    // The rest of a hard volley follows at a shorter wind-up, and the walk waits.
                    GoToState(ST_CHARGING);
                    stateTimer = MULCHY_VOLLEY_CHARGE_TIME;
                    return;
                }
            }
            state = ST_WALKING;
            break;
        }
        case ST_CHARGING:
            state = ST_CHARGING;
            stateTimer = MULCHY_CHARGE_TIME;
            PlayStateAnimation("Shoot");
            StopSound(SOUND_WALK);
            vel = {};
            break;
        case ST_TURNING:
            PlayStateAnimation("Turn");
            state = ST_TURNING;
            stateTimer = MULCHY_TURN_TIME;
            vel = {};
            break;
        default:
            break;
    }
}

void Mulchy::TakeDamage() {
    Enemy::TakeDamage();
    // Each hit holds it back a little, except in a ledge turn.
    if (health > 0 && state != ST_TURNING && state != ST_FINISHTURN) stateTimer += MULCHY_HIT_DELAY;
}

void Mulchy::Die() {
    StopSound(SOUND_WALK);
    Enemy::Die();
    if (op) op->SpawnLeafBomb(transform()->position() + eng::Vector3{0, MULCHY_LEAVES_ABOVE, 0}, MULCHY_LEAVES);
    // Set after Enemy::Die so the hop replaces whatever vertical speed that call leaves.
    vel.y = MULCHY_DEATH_HOP;
}

// Fills atkCount once per volley; the later shots go through GoToState directly, so the count runs
// down. When it returns false nothing has changed and the caller picks the next state.
bool Mulchy::ChargeIfFacingBall() {
    if (!FacingBall()) return false;
    atkCount = COUNT_ATTACK[dif];
    GoToState(ST_CHARGING);
    return true;
}

void Mulchy::FaceBallAndLookAgain() {
    FaceBall();
    state = ST_FINISHTURNINGTOFIRE;
    stateTimer = MULCHY_TURN_TIME;
}

void Mulchy::Update() {
    CheckPauseStatus();
    // Done before the sleep test, so the volume is kept current even while it sleeps.
    if (sounds.size() > SOUND_WALK && sounds[SOUND_WALK])
        sounds[SOUND_WALK]->SetVolume(SetProximityVolume(MULCHY_RUSTLE_RANGE));
    if (PausedOrAsleep(MULCHY_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;

    // A timer set to 0 still counts down once; one that lands on 0 runs out there.
    if (RunStateTimerFromZero(stateTimer)) {
        stateTimer = 0;
        switch (state) {
            case ST_WALKING:
                if (!ChargeIfFacingBall()) {
                    GoToState(ST_TURNING);
                    // Borrows the ledge turn's setup, then renames the state so that the timer's
                    // end faces the ball instead of flipping the walk.
                    state = ST_TURNINGTOFIRE;
                }
                break;
            case ST_CHARGING:
            case ST_FINISHTURN:
                GoToState(ST_WALKING);
                break;
            case ST_TURNING:
                facing.x = -facing.x;
                state = ST_FINISHTURN;
                stateTimer = MULCHY_TURN_TIME;
                // It already walks while finishing the turn, covering 2 units in 0.1 s. The ledge
                // test below runs only in ST_WALKING, so it has moved off the edge a little before
                // it is tested again.
                vel.x = facing.x * SPEED_WALK[dif];
                break;
            case ST_FINISHTURNINGTOFIRE:
                // A ball that keeps crossing makes it face it and look again.
                if (!ChargeIfFacingBall()) FaceBallAndLookAgain();
                break;
            case ST_TURNINGTOFIRE:
                // The ball may have moved during the turn, so this faces it now and checks once
                // more 0.1 s later, before any charge.
                FaceBallAndLookAgain();
                break;
            default:
                break;
        }
    }

    // Ledges and walls stop it for a turn rather than flipping it at once.
    if (state == ST_WALKING && LedgeOrWallAhead()) GoToState(ST_TURNING);
}
