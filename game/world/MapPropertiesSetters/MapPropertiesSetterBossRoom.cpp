/*
 * Clears the level controller's flag for leaving at the right edge, or logs when there is no
 * controller.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterBossRoom.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterBossRoom, MapPropertiesSetter) {}

void MapPropertiesSetterBossRoom::DoFunction() {
    if (!gm) return Complain("no level controller");
    gm->exitLevelOnRightEdge = false;
}
