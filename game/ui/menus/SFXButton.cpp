/*
 * A press has OverMaster step its effects level, redraws the face from the level it then holds,
 * saves the options and ends with a click sound.
 */
#include "game/ui/menus/SFXButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"
#include "game/ui/ButtonMaster.h"

GLANCE_COMPONENT(SFXButton, CyclerButton) {}

int SFXButton::FaceValue() { return om ? om->sfxLevel : 0; }

void SFXButton::DoFunction() { IncSFXLevel(1); }

void SFXButton::IncSFXLevel(int value) {
    if (!om) return;
    om->IncSFXLevel(value);
    UpdateSprite(FaceValue());
    om->SaveOptions();
    // So the new level can be heard.
    if (buttm) buttm->PlayClickSound();
}
