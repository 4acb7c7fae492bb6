/*
 * Passes a press to the OverMaster; without one, nothing happens.
 */
#include "game/ui/menus/SoundTestButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(SoundTestButton, Button) {}

void SoundTestButton::DoFunction() {
    if (om) om->GoToSoundTest();
}
