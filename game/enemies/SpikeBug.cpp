/*
 * Repeats walking, pre-attack, post-attack and regrowing on a single timer. Update counts it down
 * and EndState enters the next state with its duration and animation. The volley and the start of
 * regrowth also swap the damage codes, which decide whether a touch hurts the ball or the bug.
 */
#include "game/enemies/SpikeBug.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(SpikeBug, Enemy) {
    r.Field("state", &SpikeBug::state).Field("stateTimer", &SpikeBug::stateTimer);
}

namespace {
[[maybe_unused]] const bool spikeBugAnims = eng::AnimatorRequirements::Declare(
    "SpikeBug", {{"SpikeBug_Walk"}, {"SpikeBug_PreAttack"}, {"SpikeBug_PostAttack"}, {"SpikeBug_RegrowSpikes"},
                 {"SpikeBug_Die"}});
}  // namespace

SpikeBug::SpikeBug() {
    SPEED_WALK = {30, 30};
    DELAY_POST_FIRE = {1.5f, 1.3f};
    WALK_TIME = {1, 1};
}

void SpikeBug::Start() {
    Enemy::Start();
    // The hard spell on every difficulty.
    dif = 1;
    damageCode = {DCODE_WIN, DCODE_WIN};
    transform()->Translate({0, SPIKEBUG_LIFT, 0});
    walkOnSlopes = false;
    treatSlopesAsSolid = true;
    health = 1;
    state = ST_WALKING;
    stateTimer = SPIKEBUG_FIRST_WALK;
    PlayStateAnimation("Walk");
    // Must come before the velocity, which takes its direction from facing.
    FaceBall();
    vel = {facing.x * SPEED_WALK[dif], 0, 0};
    onGroundTestSizeY = SPIKEBUG_HALF_HEIGHT;
    projectileLaunchOffset = {0, SPIKEBUG_LAUNCH_DROP, 0};
    projAngleTable = {eng::Vector3{-1, 0, 0}, eng::Vector3{-1, 1, 0}, eng::Vector3{0, 1, 0}, eng::Vector3{1, 1, 0},
                      eng::Vector3{1, 0, 0}};
}

void SpikeBug::Update() {
    if (PausedOrAsleep(SPIKEBUG_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimerEveryFrame(stateTimer)) EndState();
    TurnAtLedgesAndWalls(SPEED_WALK[dif], "");
}

// After the first walk a full round lasts 0.3 + 1.3 + 0.2 + 1 = 2.8 s with the hard entries that
// Start selects.
void SpikeBug::EndState() {
    switch (state) {
        case ST_WALKING:
            state = ST_PREATTACK;
            stateTimer = SPIKEBUG_PREATTACK_TIME;
            // It stands still from here until ST_REGROWING ends and sets the walk speed again.
            vel = {};
            PlayStateAnimation("PreAttack");
            break;
        case ST_PREATTACK:
            state = ST_POSTATTACK;
            for (const eng::Vector3& d : projAngleTable) FireProjectile(d);
            PlaySound(SOUND_ATTACK);
            stateTimer = DELAY_POST_FIRE[dif];
            // Bare: any touch now hurts it.
            damageCode = {DCODE_LOSE, DCODE_LOSE};
            PlayStateAnimation("PostAttack");
            break;
        case ST_POSTATTACK:
            state = ST_REGROWING;
            stateTimer = SPIKEBUG_REGROW_TIME;
            // The spikes count from the start of the regrowth, not its end, so it can be hurt for
            // just the 1.3 s of ST_POSTATTACK.
            damageCode = {DCODE_WIN, DCODE_WIN};
            PlayStateAnimation("RegrowSpikes");
            break;
        case ST_REGROWING:
            state = ST_WALKING;
            stateTimer = WALK_TIME[dif];
            // On the way it last walked, not toward the ball again.
            vel = {facing.x * SPEED_WALK[dif], 0, 0};
            PlayStateAnimation("Walk");
            break;
        default:
            break;
    }
}
