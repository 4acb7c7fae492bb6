/*
 * A press asks for the music first, then fades and hides the title menus, then requests the cast
 * roll; a missing object skips only its own step.
 */
#include "game/ui/menus/CreditsButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/ui/MenuMaster.h"

GLANCE_COMPONENT(CreditsButton, Button) {}

void CreditsButton::DoFunction() {
    if (MusicMaster* mum = MusicMaster::instance.Get()) mum->PreloadTrack(CAST_ROLL_TRACK);
    if (mm) {
        mm->StartFadeOut(CREDITS_FADE_SECONDS);
        mm->HideAll();
    }
    if (om) om->GoToCastRollFromTitle();
}
