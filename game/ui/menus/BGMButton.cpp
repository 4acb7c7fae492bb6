/*
 * A press has OverMaster step its music level by one, then redraws the face and saves the options.
 */
#include "game/ui/menus/BGMButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(BGMButton, CyclerButton) {}

int BGMButton::FaceValue() { return om ? om->bgmLevel : 0; }

void BGMButton::DoFunction() { IncBGMLevel(1); }

void BGMButton::IncBGMLevel(int value) {
    if (!om) return;
    om->IncBGMLevel(value);
    // Read back after the step, so the face shows the level OverMaster now holds.
    UpdateSprite(FaceValue());
    om->SaveOptions();
}
