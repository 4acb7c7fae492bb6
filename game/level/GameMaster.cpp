#include "game/level/GameMaster.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(GameMaster, eng::Behaviour) { r.Method("UnpauseAtLevelStart", &GameMaster::UnpauseAtLevelStart); }

void GameMaster::Awake() {
    // A level opened straight from a new game counts as the first level.
    if (OverMaster* om = OverMaster::Instance(); om && om->currentLevel < 0) om->currentLevel = 0;
}

void GameMaster::UnpauseAtLevelStart() { gamePaused = false; }
