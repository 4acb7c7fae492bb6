/*
 * Runs an enemy that stands still: it waits, winds up, throws and waits again, turning round when
 * the ball is behind it during a wait. Update ends an expired state first and looks for the ball
 * afterwards, so a wait that runs out on this frame becomes a wind-up even if the ball has just
 * crossed over.
 */
#include "game/enemies/HammerLizardGreen.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(HammerLizardGreen, Enemy) {
    r.Field("state", &HammerLizardGreen::state).Field("stateTimer", &HammerLizardGreen::stateTimer);
}

namespace {
const bool hammerLizardGreenAnims = eng::AnimatorRequirements::Declare(
    "HammerLizardGreen", {{"HammerLizardGreen_Idle"},
                          {"HammerLizardGreen_Throw"},
                          {"HammerLizardGreen_Turn"},
                          {"HammerLizardGreen_Die"}});
}  // namespace

HammerLizardGreen::HammerLizardGreen() { SHOT_TIME = {0.5f, 0.5f}; }

void HammerLizardGreen::Start() {
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    treatSlopesAsSolid = true;
    vel = {};
    facing = FACING_LEFT;
    projectileLaunchOffset = {0, HAMMERLIZARDGREEN_LAUNCH_DROP, 0};
    state = ST_CHARGING;
    stateTimer = HAMMERLIZARDGREEN_FIRST_WAIT;
    transform()->Translate({0, HAMMERLIZARDGREEN_LIFT, 0});
}

void HammerLizardGreen::Update() {
    if (PausedOrAsleep(HAMMERLIZARDGREEN_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    // Exactly 0 ends the state as well as below it.
    if (RunStateTimer(stateTimer)) {
        switch (state) {
            case ST_CHARGING:
                state = ST_THROWING;
                stateTimer = HAMMERLIZARDGREEN_WINDUP_TIME;
                // The throw ends without changing the animation, so the next wind-up has to start
                // Throw again from its beginning.
                if (anim) anim->Play(StateAnimationName("Throw"), -1, 0);
                break;
            case ST_THROWING:
                state = ST_CHARGING;
                stateTimer = SHOT_TIME[dif];
                FireProjectile({});
                break;
            case ST_TURNING:
                state = ST_CHARGING;
                facing.x = -facing.x;
                stateTimer = HAMMERLIZARDGREEN_WAIT_AFTER_TURN;
                PlayStateAnimation("Idle");
                break;
            default:
                break;
        }
    }
    // Only a waiting lizard turns; a wind-up always ends in a throw.
    if (state == ST_CHARGING && !FacingBall()) {
        // The rest of the wait is dropped, not saved: with 0.45 s left, the turn and the short
        // wait after it take 0.2 + 0.1 = 0.3 s, and the wind-up comes sooner.
        state = ST_TURNING;
        stateTimer = HAMMERLIZARDGREEN_TURN_TIME;
        PlayStateAnimation("Turn");
    }
}
