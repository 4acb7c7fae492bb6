#include "game/cutscenes/SkipCutsceneButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/cutscenes/Cutscene.h"

GLANCE_COMPONENT(SkipCutsceneButton, Button) { r.Field("asksFirst", &SkipCutsceneButton::asksFirst); }

void SkipCutsceneButton::Start() {
    Button::Start();
    if (!cs) cs = eng::GameObject::FindObjectOfType<Cutscene>(true);
}

void SkipCutsceneButton::DoFunction() {
    if (!cs) return;
    if (asksFirst) {
        // As the pause input would, but only ever opening: a press while it shows does nothing.
        if (!cs->skippedCutscene && cs->skipEnabled && cs->skipCutsceneDialog && !cs->SkipDialogShown())
            cs->ShowSkipDialog(true);
        return;
    }
    cs->StartRoutine("SkipCutscene");
    if (coll) coll->SetEnabled(false);
}
