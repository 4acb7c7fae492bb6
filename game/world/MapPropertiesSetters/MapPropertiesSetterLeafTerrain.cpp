/*
 * Sets the level controller's leaf terrain flag, or logs when there is no controller.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterLeafTerrain.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterLeafTerrain, MapPropertiesSetter) {}

void MapPropertiesSetterLeafTerrain::DoFunction() {
    if (!gm) return Complain("no level controller");
    gm->leafTerrain = true;
}
