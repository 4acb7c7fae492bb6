/*
 * A press initialises the new game before the tutorial opens, passing the map as the scene to
 * follow.
 */
#include "game/ui/menus/HaveYouPlayedNoButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(HaveYouPlayedNoButton, Button) {}

void HaveYouPlayedNoButton::DoFunction() {
    if (!om) return;
    om->InitNewGame();
    om->GoToTutorial(OverMaster::SCENE_MAP);
}
