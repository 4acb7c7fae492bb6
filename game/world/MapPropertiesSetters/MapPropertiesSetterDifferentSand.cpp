/*
 * Gives the "Effect-Sand" sprite the configured image, then sets the ball's sand colour; a missing
 * sprite is logged and does not stop the second step.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterDifferentSand.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(MapPropertiesSetterDifferentSand, MapPropertiesSetter) {
    r.Field("abyssSand", &MapPropertiesSetterDifferentSand::abyssSand);
}

void MapPropertiesSetterDifferentSand::DoFunction() {
    eng::GameObject* fx = eng::GameObject::Find("Effect-Sand");
    if (eng::SpriteRenderer* sr = fx ? fx->GetComponent<eng::SpriteRenderer>() : nullptr)
        sr->sprite = abyssSand;
    else
        Complain("no sprite on \"Effect-Sand\"");
    // SetFieldOn takes JSON, so the colour travels as an array in the order r, g, b, a.
    SetFieldOn(eng::GameObject::Find("Ball"), "sandColor",
               nlohmann::json::array({SAND_COLOR.r, SAND_COLOR.g, SAND_COLOR.b, SAND_COLOR.a}), "ball");
}
