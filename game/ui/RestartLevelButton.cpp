/*
 * Handles a press by reporting an unfinished level's time and counting a reset, then starting the
 * restart routine on the GameMaster found in Start.
 */
#include "game/ui/RestartLevelButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"
#include "game/state/AnalyticsMaster.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(RestartLevelButton, Button) {}

void RestartLevelButton::Start() {
    Button::Start();
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
}

void RestartLevelButton::DoFunction() {
    if (!gm) return;
    // Analytics are optional: without them the restart still runs, while a missing GameMaster
    // makes the press do nothing.
    AnalyticsMaster* am = om ? om->am.Get() : nullptr;
    if (am) {
        // A level already over has reported its time.
        if (!gm->levelEnded) am->UpdateTime(gm->levelTimer);
        am->IncResetTotal();
    }
    gm->StartRoutine(gm->RestartLevel(0));
}
