/*
 * Hands the marker's position to the tile grid, which marks the waterfall there; without a grid it
 * only logs.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterWaterfallOverlay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(MapPropertiesSetterWaterfallOverlay, MapPropertiesSetter) {}

void MapPropertiesSetterWaterfallOverlay::DoFunction() {
    if (!mc) return Complain("no tile grid");
    mc->SetWaterfallOverlay(transform()->position());
}
