#include "game/ui/PauseButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(PauseButton, Button) { r.Field("pauseDimmer", &PauseButton::pauseDimmer); }

void PauseButton::Awake() {
    Button::Awake();
    // The level controller takes the dimmer at its own set-up, before this button's set-up step.
    if (!pauseDimmer) pauseDimmer = eng::GameObject::Find("PauseDimmer");
}

void PauseButton::Start() {
    Button::Start();
    if (!pauseDimmer) pauseDimmer = eng::GameObject::Find("PauseDimmer");
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    // clickable starts true; the level controller's set-up runs first and may already have made
    // the button unclickable (the tutorial), which must stand.
}

void PauseButton::GetClicked() {
    animateOnClick = GameMaster::gamePaused;
    Button::GetClicked();
}

void PauseButton::DoFunction() {
    if (!gm || gm->levelEnded) return;
    gm->PauseGame();
    if (pauseDimmer) pauseDimmer->SetActive(GameMaster::gamePaused);
}

void PauseButton::SetClickable(bool value) {
    if (rend) rend->color = {1, 1, 1, value ? 1.0f : PAUSE_BUTTON_DIM_ALPHA};
    if (coll) coll->SetEnabled(value);
    clickable = value;
}

void PauseButton::DoClick() { GetClicked(); }
