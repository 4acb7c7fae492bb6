/*
 * Calls SwitchToBubble by name on the "EffectWeb" object; CallOn logs a missing object or method.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterBubbleEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

GLANCE_COMPONENT(MapPropertiesSetterBubbleEffect, MapPropertiesSetter) {}

void MapPropertiesSetterBubbleEffect::DoFunction() {
    CallOn(eng::GameObject::Find("EffectWeb"), "SwitchToBubble", "web effect");
}
