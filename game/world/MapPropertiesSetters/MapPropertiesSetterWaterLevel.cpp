/*
 * Copies the marker's height into the level controller's water level, or logs when there is no
 * controller.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterWaterLevel.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterWaterLevel, MapPropertiesSetter) {}

void MapPropertiesSetterWaterLevel::DoFunction() {
    if (!gm) return Complain("no level controller");
    gm->waterLevel = Height();
}
