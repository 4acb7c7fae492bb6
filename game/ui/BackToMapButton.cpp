#include "game/ui/BackToMapButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(BackToMapButton, Button) {}

void BackToMapButton::Start() {
    Button::Start();
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    // The face is picked 0.1 s after the set-up, so this still reaches it.
    if (gm && (gm->inBossRush || gm->speedrunEnded)) faceSpriteID = BACK_TO_MAP_FACE_LEAVE;
}

void BackToMapButton::DoFunction() {
    // The level frame knows whether this leaves a rush, a speedrun or a plain level.
    if (gm) gm->BackToMapOrMenu();
}
