/*
 * Start() layers its own values over the base set-up, and Update() adds no behaviour to the base
 * step.
 */
#include "game/enemies/EnemyTemplate.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(EnemyTemplate, Enemy) {
    r.Field("state", &EnemyTemplate::state).Field("stateTimer", &EnemyTemplate::stateTimer);
}

void EnemyTemplate::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, -4, 0};
    damageVector = {0, 1, 0};
    damageRange = 90;
    // Both answers are the same, so damageVector and damageRange cannot change the outcome.
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    health = 1;
    walkOnBlocks = true;
    vel = {};
    facing = FACING_LEFT;
}

void EnemyTemplate::Update() {
    if (PausedOrAsleep(ENEMYTEMPLATE_WINDOW)) return;
    Enemy::Update();
}
