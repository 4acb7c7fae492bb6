/*
 * Calls SwitchToIce by name on the "EffectWeb" object; CallOn logs a missing object or method.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterIceEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

GLANCE_COMPONENT(MapPropertiesSetterIceEffect, MapPropertiesSetter) {}

void MapPropertiesSetterIceEffect::DoFunction() {
    CallOn(eng::GameObject::Find("EffectWeb"), "SwitchToIce", "web effect");
}
