#include "game/ui/ResumeButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"
#include "game/ui/PauseButton.h"

GLANCE_COMPONENT(ResumeButton, Button) {}

void ResumeButton::Start() {
    Button::Start();
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
}

void ResumeButton::DoFunction() {
    // Only an open pause menu closes; a second press while the box leaves does nothing.
    if (!gm || !gm->pauseMenuOpen || !GameMaster::gamePaused) return;
    if (gm->pauseButton)
        gm->pauseButton->DoFunction();
    else
        gm->PauseGame();
}
