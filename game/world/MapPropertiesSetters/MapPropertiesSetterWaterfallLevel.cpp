/*
 * Sets the level controller's waterfall flag, or logs when there is no controller; it marks no
 * tiles itself.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterWaterfallLevel.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterWaterfallLevel, MapPropertiesSetter) {}

void MapPropertiesSetterWaterfallLevel::DoFunction() {
    if (!gm) return Complain("no level controller");
    gm->waterfallLevel = true;
}
