/*
 * Frees the wind streaks first, so they stay even without a controller, then turns on the wind at
 * a speed taken from the marker's height.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterWindLevel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterWindLevel, MapPropertiesSetter) {
    r.Field("windEffect", &MapPropertiesSetterWindLevel::windEffect);
}

void MapPropertiesSetterWindLevel::DoFunction() {
    Detach(windEffect);
    if (!gm) return Complain("no level controller");
    gm->windLevel = true;
    // A marker at y = 100 gives 28, one at y = 50 gives -22.
    gm->windVel = Height() - WIND_CALM_HEIGHT;
}
