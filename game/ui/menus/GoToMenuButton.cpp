/*
 * Start decides whether the button is shown, and a press opens whichMenu.
 */
#include "game/ui/menus/GoToMenuButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/state/DataMaster.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(GoToMenuButton, Button) {
    r.Field("whichMenu", &GoToMenuButton::whichMenu).Field("hideIfNoSave", &GoToMenuButton::hideIfNoSave);
}

void GoToMenuButton::Start() {
    Button::Start();
    if (!hideIfNoSave) return;
    // A missing om counts as locked.
    bool hardModeLocked = !om || om->unlockableStates[OverMaster::UNLOCKABLE_HARDMODE] == OverMaster::UL_LOCKED;
    // Both conditions are needed to hide it: either a save in slot 0 or a hard mode no longer
    // locked keeps it visible.
    if (!DataMaster::HasKey("Save-0-PlayerInfo-SaveExists") && hardModeLocked) gameObject()->SetActive(false);
}

void GoToMenuButton::DoFunction() {
    if (mm) mm->GoToMenu(whichMenu);
}
