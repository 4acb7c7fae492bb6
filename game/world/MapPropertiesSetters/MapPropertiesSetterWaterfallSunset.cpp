/*
 * Passes its fixed tint to TintWaterfall, which logs a missing effect sprite.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterWaterfallSunset.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(MapPropertiesSetterWaterfallSunset, MapPropertiesSetter) {}

void MapPropertiesSetterWaterfallSunset::DoFunction() { TintWaterfall(WATERFALL_TINT); }
