/*
 * Sets its difficulty on the OverMaster, then starts the speedrun; without an OverMaster nothing
 * happens.
 */
#include "game/ui/menus/SpeedrunButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(SpeedrunButton, Button) { r.Field("difficulty", &SpeedrunButton::difficulty); }

void SpeedrunButton::DoFunction() {
    if (!om) return;
    om->SetDifficulty(difficulty);
    om->StartSpeedrun();
}
