/*
 * A press asks the menu master to quit, and does nothing without one.
 */
#include "game/ui/menus/ExitGameYesButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/MenuMaster.h"

GLANCE_COMPONENT(ExitGameYesButton, Button) {}

void ExitGameYesButton::DoFunction() {
    if (mm) mm->Quit();
}
