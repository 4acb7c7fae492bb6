/*
 * Flips the OverMaster's timer, redraws and saves. Face 0 is on; 1 is off or no OverMaster.
 */
#include "game/ui/menus/TimerButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(TimerButton, CyclerButton) {}

int TimerButton::FaceValue() { return om && om->timerOn ? 0 : 1; }

void TimerButton::DoFunction() {
    if (!om) return;
    om->timerOn = !om->timerOn;
    UpdateSprite(FaceValue());
    om->SaveOptions();
}
