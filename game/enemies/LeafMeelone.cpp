/*
 * Runs a walk, stop, shoot loop on one countdown, stateTimer, whose meaning depends on state.
 * While walking it is the time to the next stop, and while charging it is the wind-up before the
 * shot. Each awake frame runs the base update first, then either the fall or the timer, and last
 * the test for ledges and walls. Speeds and times are picked by dif, the index into the normal and
 * hard pairs.
 */
#include "game/enemies/LeafMeelone.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(LeafMeelone, Enemy) {
    r.Field("state", &LeafMeelone::state)
        .Field("stateTimer", &LeafMeelone::stateTimer)
        .Field("falling", &LeafMeelone::falling);
}

namespace {
const bool leafMeeloneAnims =
    eng::AnimatorRequirements::Declare("LeafMeelone", {{"LeafMeelone_Walk"}, {"LeafMeelone_Turn"}, {"LeafMeelone_Die"}});
constexpr float LEAFMEELONE_WALL_TEST_HEIGHT = 7;
constexpr float LEAFMEELONE_DROP = 1;
}  // namespace

LeafMeelone::LeafMeelone() {
    SPEED_WALK = {20, 20};
    SHOT_RATE = {2, 1.5f};
}

void LeafMeelone::Start() {
    Enemy::Start();
    projectileLaunchOffset = {-4, -8, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 2;
    walkOnBlocks = true;
    vel = {-SPEED_WALK[dif], 0, 0};
    facing = FACING_LEFT;
    state = ST_WALKING;
    stateTimer = SHOT_RATE[dif];
    if (sounds.size() > SOUND_WALK && sounds[SOUND_WALK])
        sounds[SOUND_WALK]->SetVolume(SetProximityVolume(LEAFMEELONE_RUSTLE_RANGE));
    PlaySoundAfterRandomDelay(SOUND_WALK, 1.0f);
    onGroundTestSizeY -= 1;
    wallTestHeight = {LEAFMEELONE_WALL_TEST_HEIGHT, LEAFMEELONE_WALL_TEST_HEIGHT};
    transform()->Translate({0, -LEAFMEELONE_DROP, 0});
    treatSlopesAsSolid = true;
}

// The base's answer is saved first, so the second sensing cannot change what is returned. The
// half-width is set again on each call, and the ground is sensed anew even when the answer is
// true.
bool LeafMeelone::CheckIfTrapped() {
    const bool trapped = Enemy::CheckIfTrapped();
    onGroundTestSizeX = LEAFMEELONE_SENSING_HALF_WIDTH;
    CheckGround();
    return trapped;
}

void LeafMeelone::TakeDamage() {
    Enemy::TakeDamage();
    // A hit it survives lengthens whichever wait is running, be it the walk or the wind-up.
    if (health > 0) stateTimer += LEAFMEELONE_HIT_DELAY;
}

void LeafMeelone::Die() {
    StopSound(SOUND_WALK);
    PlaySound(SOUND_SQUEAK);
    Enemy::Die();
}

void LeafMeelone::Update() {
    CheckPauseStatus();
    // Comes before the sleep test, so the rustle's volume keeps being updated while the creature
    // sleeps.
    if (sounds.size() > SOUND_WALK && sounds[SOUND_WALK])
        sounds[SOUND_WALK]->SetVolume(SetProximityVolume(LEAFMEELONE_RUSTLE_RANGE));
    if (PausedOrAsleep(LEAFMEELONE_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;

    if (falling) {
        TurnAtWallsInAir(SPEED_WALK[dif]);
        ApplyFall(LEAFMEELONE_FALL);
        const float top = gm ? gm->topOfScreen : 144;
        // Lands when the ground is nearer than this frame's drop: at vel.y -120 and a 1/60 s
        // frame, nearer than 2 units. Above the top of the screen it falls on without landing.
        if (transform()->position().y < top && LowestGroundDistance() < -vel.y * dt) {
            falling = false;
            vel = {facing.x * SPEED_WALK[dif], 0, 0};
            LandOnGround();
        }
        // The shot timer below is not reached in the air, so the first walk is timed from the
        // landing.
        return;
    }

    if (RunStateTimerEveryFrame(stateTimer)) {
        if (state == ST_WALKING) {
            StopSound(SOUND_WALK);
            vel = {};
            if (FacingBall()) {
                state = ST_CHARGING;
                stateTimer = LEAFMEELONE_STOP_TIME;
            } else {
                // Turns, then looks again.
                PlayStateAnimation("Turn");
                FaceBall();
                // The state stays ST_WALKING with no speed, so the next expiry looks again. A ball
                // behind it thus costs 0.25 s to turn and 0.25 s to charge before the shot.
                stateTimer = LEAFMEELONE_STOP_TIME;
            }
        } else if (state == ST_CHARGING) {
            state = ST_WALKING;
            stateTimer = SHOT_RATE[dif];
            PlaySoundAfterRandomDelay(SOUND_WALK, 1.0f);
            FireProjectile({});
            vel = {facing.x * SPEED_WALK[dif], 0, 0};
            PlayStateAnimation("Walk");
        }
    }

    if (CheckIfTrapped()) return;
    TurnAtLedgesAndWalls(SPEED_WALK[dif], "Turn");
}
