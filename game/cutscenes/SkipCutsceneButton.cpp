#include "game/cutscenes/SkipCutsceneButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/cutscenes/Cutscene.h"

GLANCE_COMPONENT(SkipCutsceneButton, Button) {}

void SkipCutsceneButton::Start() {
    Button::Start();
    if (!cs) cs = eng::GameObject::FindObjectOfType<Cutscene>(true);
}

void SkipCutsceneButton::DoFunction() {
    if (!cs) return;
    cs->StartRoutine("SkipCutscene");
    if (coll) coll->SetEnabled(false);
}
