/*
 * Passes a press to the OverMaster; without one, nothing happens.
 */
#include "game/ui/menus/WatchIntroButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(WatchIntroButton, Button) {}

void WatchIntroButton::DoFunction() {
    if (om) om->GoToIntro();
}
