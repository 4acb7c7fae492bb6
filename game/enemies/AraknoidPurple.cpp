/*
 * Runs a reusable spider that its owner launches again and again. Start configures it, arms it
 * through Reset and switches it off. Once active, Update counts down the turn or the wait, acts on
 * the state, and finally restores map collision when the launch grace is over. Launch and jump
 * share DoJump, whose landing leads back to the idle wait.
 */
#include "game/enemies/AraknoidPurple.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(AraknoidPurple, Enemy) {
    r.Field("state", &AraknoidPurple::state)
        .Field("stateTimer", &AraknoidPurple::stateTimer)
        .Method("Reset", &AraknoidPurple::Reset);
}

namespace {
const bool araknoidPurpleAnims = eng::AnimatorRequirements::Declare("AraknoidPurple", {{"AraknoidPurple_Launch"},
                                                                                       {"AraknoidPurple_Land"},
                                                                                       {"AraknoidPurple_Idle"},
                                                                                       {"AraknoidPurple_Jump"},
                                                                                       {"AraknoidPurple_Turn"},
                                                                                       {"AraknoidPurple_Die"}});
constexpr int HARD = 1;
}  // namespace

AraknoidPurple::AraknoidPurple() {
    SPEED_FALL = {200, 250};
    SPEED_JUMP = {100, 175};
    WAIT_TIME = {1, 0.3f};
    SPEED_X = {50, 80};
}

void AraknoidPurple::Start() {
    // The level's collection check never waits for a spider.
    dontAddToEnemyList = true;
    Enemy::Start();
    // Each launch lets it through the map for a moment, then ceilings stop it like the rest.
    detectCeilings = true;
    // Set after the base Start so that hard is what every [normal, hard] pair is read with from
    // here on.
    dif = HARD;
    facing = FACING_LEFT;
    damageRange = 90;
    damageVector = {0, 1, 0};
    projectileLaunchOffset = {ARAKNOID_LAUNCH_AHEAD, 0, 0};
    onGroundTestSizeY = ARAKNOID_HALF_HEIGHT;
    wallTestHeight = {0, 0};
    if (SOUND_JUMP < static_cast<int>(sounds.size()) && sounds[SOUND_JUMP]) {
        sounds[SOUND_JUMP]->SetPitch(ARAKNOID_JUMP_PITCH);
        sounds[SOUND_JUMP]->SetVolume(ARAKNOID_JUMP_VOLUME);
    }
    Reset();
    // Waits, hidden, for its owner.
    gameObject()->SetActive(false);
}

// Reads vel.x to choose the facing, so the velocity has to be set first; zero counts as rightward.
// Health, collider and the three map flags are restored because the same object is used for each
// launch.
void AraknoidPurple::Reset() {
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    invincTime = ARAKNOID_LAUNCH_GRACE;
    if (coll) coll->SetEnabled(true);
    PlayStateAnimation("Launch");
    health = 1;
    state = ST_LAUNCH;
    dontMoveThroughWalls = false;
    dontMoveThroughFloors = false;
    dontMoveThroughCeilings = false;
    collDetectTimer = ARAKNOID_LAUNCH_GRACE;
    contents = nullptr;
    facing.x = vel.x >= 0 ? 1.0f : -1.0f;
}

void AraknoidPurple::Update() {
    CheckPauseStatus();
    if (paused) return;
    // Only a living spider sleeps at a distance. With health at 0 it goes on to the base update
    // wherever it is.
    if (health != 0 && ScreenDistH() >= ARAKNOID_WINDOW) return;
    Enemy::Update();
    if (health <= 0) return;

    // A turn holds the wait: stateTimer does not run until turnTimer is done, so turning delays
    // the jump by its 0.1 seconds.
    if (turnTimer > 0) {
        if (RunStateTimer(turnTimer)) {
            FaceBall();
            if (state == ST_IDLE)
                PlayStateAnimation("Idle");
            else if (anim)
                anim->Play(StateAnimationName("Jump"), -1, 1);
        }
    } else if (RunStateTimer(stateTimer) && state == ST_IDLE) {
        PlayStateAnimation("Jump");
        state = ST_JUMP;
        vel = {facing.x * SPEED_X[dif], SPEED_JUMP[dif], 0};
        PlaySound(SOUND_JUMP);
    }

    switch (state) {
        case ST_JUMP: {
            // The shot needs vel.y to pass from zero or more to below zero within this one DoJump
            // call, which happens once per jump. A landing zeroes vel and so cannot fire it.
            const float before = vel.y;
            DoJump();
            // The top of the jump.
            if (before >= 0 && vel.y < 0) FireProjectile({});
            break;
        }
        case ST_IDLE:
            // The timer check keeps a turn already in progress from being restarted each frame.
            if (!FacingBall() && turnTimer <= 0) {
                PlayStateAnimation("Turn");
                turnTimer = ARAKNOID_TURN_TIME;
            }
            break;
        default:
            DoJump();
            break;
    }

    // Counts only in frames that get this far, so the grace does not run out while it is paused or
    // asleep.
    if (collDetectTimer > 0) collDetectTimer -= TimeKeeper::capDeltaTime;
    if (collDetectTimer <= 0) {
        collDetectTimer = 0;
        dontMoveThroughWalls = true;
        dontMoveThroughFloors = true;
        dontMoveThroughCeilings = true;
    }
}

void AraknoidPurple::DoJump() {
    ApplyFall(SPEED_FALL[dif]);
    // Floor contact counts as a landing only while falling; otherwise the first frames of a jump,
    // still near the floor, would end it.
    if (OnGround() && vel.y < 0) {
        vel = {};
        PlayStateAnimation("Land");
        state = ST_IDLE;
        stateTimer = WAIT_TIME[dif];
    }
    TurnAtWallsInAir(SPEED_X[dif]);
}
