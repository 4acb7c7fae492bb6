/*
 * Passes the click on to OverMaster; without one, nothing happens.
 */
#include "game/ui/NextLevelButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(NextLevelButton, Button) {}

void NextLevelButton::DoFunction() {
    if (om) om->GoToNextLevel();
}
