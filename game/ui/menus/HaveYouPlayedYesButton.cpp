/*
 * A press initialises the new game first, then goes to the map without the tutorial.
 */
#include "game/ui/menus/HaveYouPlayedYesButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(HaveYouPlayedYesButton, Button) {}

void HaveYouPlayedYesButton::DoFunction() {
    if (!om) return;
    om->InitNewGame();
    om->GoToMap();
}
