#include "game/world/MapPropertiesSetters/MapPropertiesSetterWaterTide.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterWaterTide, MapPropertiesSetter) {
    r.Field("tidalWaterOverlay", &MapPropertiesSetterWaterTide::tidalWaterOverlay);
}

void MapPropertiesSetterWaterTide::DoFunction() {
    if (!gm) return Complain("no level controller");
    // The controller owns the tide, so it goes on after the marker switches off.
    gm->StartRoutine(gm->SetWaterTide(Height()));
    if (!gm->magmaLevel) Detach(tidalWaterOverlay);
}
