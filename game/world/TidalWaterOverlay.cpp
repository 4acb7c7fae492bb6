#include "game/world/TidalWaterOverlay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(TidalWaterOverlay, eng::Behaviour) {}

void TidalWaterOverlay::Start() {
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (!gm || !gm->waterObject) return;
    eng::GameObject* water = gm->waterObject.Get();
    transform()->SetPosition(water->transform()->position());
    if (gm->inBossRush) {
        transform()->SetParent(water->transform(), true);
        return;
    }
    // Take the water's place, so the level moves this overlay with the water level and tide.
    transform()->SetParent(water->transform()->parent(), true);
    water->SetActive(false);
    gm->waterObject = gameObject();
}
