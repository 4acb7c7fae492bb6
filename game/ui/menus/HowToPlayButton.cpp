/*
 * A press opens the tutorial without initialising a new game, so no InitNewGame call appears here.
 */
#include "game/ui/menus/HowToPlayButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(HowToPlayButton, Button) {}

void HowToPlayButton::DoFunction() {
    if (om) om->GoToTutorial(OverMaster::SCENE_TITLE);
}
