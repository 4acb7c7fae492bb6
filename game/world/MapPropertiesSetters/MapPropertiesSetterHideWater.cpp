/*
 * Sets the level controller's flag that hides the water overlay, or logs when there is no
 * controller.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterHideWater.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterHideWater, MapPropertiesSetter) {}

void MapPropertiesSetterHideWater::DoFunction() {
    if (!gm) return Complain("no level controller");
    gm->hideWaterOverlay = true;
}
