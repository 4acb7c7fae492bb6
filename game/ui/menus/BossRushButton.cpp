/*
 * A press gives OverMaster the difficulty before it starts the rush, and does nothing when there
 * is no OverMaster.
 */
#include "game/ui/menus/BossRushButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(BossRushButton, Button) {
    r.Field("difficulty", &BossRushButton::difficulty).Field("isBosses", &BossRushButton::isBosses);
}

void BossRushButton::DoFunction() {
    if (!om) return;
    om->SetDifficulty(difficulty);
    om->StartBossRush(isBosses);
}
