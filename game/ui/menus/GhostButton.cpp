/*
 * A press flips ghostOn in OverMaster, redraws the face and saves the options.
 */
#include "game/ui/menus/GhostButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(GhostButton, CyclerButton) {}

// Face 0 is on; 1 is off or no OverMaster.
int GhostButton::FaceValue() { return om && om->ghostOn ? 0 : 1; }

void GhostButton::DoFunction() {
    if (!om) return;
    om->ghostOn = !om->ghostOn;
    UpdateSprite(FaceValue());
    om->SaveOptions();
}
