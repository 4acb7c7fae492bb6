/*
 * Leaves its whole effect to StartLavaGlow in the base class.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterLava.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(MapPropertiesSetterLava, MapPropertiesSetter) {}

void MapPropertiesSetterLava::DoFunction() { StartLavaGlow(); }
