/*
 * Sets the level controller to a two-way wind that starts at speed 0 with a maximum of 96; without
 * a controller it only logs.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterBidirectionalWindLevel.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterBidirectionalWindLevel, MapPropertiesSetter) {}

void MapPropertiesSetterBidirectionalWindLevel::DoFunction() {
    if (!gm) return Complain("no level controller");
    gm->windVel = 0;
    gm->windLevel = true;
    gm->bidirectionalWind = true;
    gm->windVelMax = WIND_VEL_MAX;
}
