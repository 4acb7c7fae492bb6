/*
 * Passes its DoFunction on to ShowSkipDialog(false) of a Cutscene, which Start looks up only when
 * none is set; without one it does nothing.
 */
#include "game/cutscenes/ConfirmSkipCutsceneNoButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/cutscenes/Cutscene.h"

GLANCE_COMPONENT(ConfirmSkipCutsceneNoButton, Button) {}

void ConfirmSkipCutsceneNoButton::Start() {
    Button::Start();
    if (!cs) cs = eng::GameObject::FindObjectOfType<Cutscene>(true);
}

void ConfirmSkipCutsceneNoButton::DoFunction() {
    if (cs) cs->ShowSkipDialog(false);
}
