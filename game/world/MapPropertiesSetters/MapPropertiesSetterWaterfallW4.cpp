/*
 * Passes its fixed tint to TintWaterfall, which logs a missing effect sprite.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterWaterfallW4.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(MapPropertiesSetterWaterfallW4, MapPropertiesSetter) {}

void MapPropertiesSetterWaterfallW4::DoFunction() { TintWaterfall(WATERFALL_TINT); }
