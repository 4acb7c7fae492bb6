/*
 * Flags the level as magma, changes the "Water" object's sprite and tag, frees the bubbles and
 * starts the glow; a step that finds nothing does not stop the later ones.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterMagma.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(MapPropertiesSetterMagma, MapPropertiesSetter) {
    r.Field("magmaSprite", &MapPropertiesSetterMagma::magmaSprite)
        .Field("bubbleBar", &MapPropertiesSetterMagma::bubbleBar);
}

void MapPropertiesSetterMagma::DoFunction() {
    if (gm)
        gm->magmaLevel = true;
    else
        Complain("no level controller");
    if (eng::GameObject* water = eng::GameObject::Find("Water")) {
        if (auto* sr = water->GetComponent<eng::SpriteRenderer>()) sr->sprite = magmaSprite;
        // The tag changes even when the object has no sprite to swap.
        water->tag = "Lava";
    } else {
        Complain("no \"Water\" object");
    }
    // Has to happen here, since the marker is deactivated as soon as DoFunction returns.
    Detach(bubbleBar);
    StartLavaGlow();
}
