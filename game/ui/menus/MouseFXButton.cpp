/*
 * A press flips mouseFXOn in OverMaster, redraws the face and saves the options.
 */
#include "game/ui/menus/MouseFXButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(MouseFXButton, CyclerButton) {}

// Face 0 is on; 1 is off or no OverMaster.
int MouseFXButton::FaceValue() { return om && om->mouseFXOn ? 0 : 1; }

void MouseFXButton::DoFunction() {
    if (!om) return;
    om->mouseFXOn = !om->mouseFXOn;
    UpdateSprite(FaceValue());
    om->SaveOptions();
}
