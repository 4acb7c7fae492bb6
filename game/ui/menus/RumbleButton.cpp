/*
 * A press flips rumbleOn in OverMaster, redraws the face and saves the options.
 */
#include "game/ui/menus/RumbleButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(RumbleButton, CyclerButton) {}

// Without an OverMaster the option shows as off.
int RumbleButton::FaceValue() { return om && om->rumbleOn ? 0 : 1; }

void RumbleButton::DoFunction() {
    if (!om) return;
    om->rumbleOn = !om->rumbleOn;
    UpdateSprite(FaceValue());
    om->SaveOptions();
}
