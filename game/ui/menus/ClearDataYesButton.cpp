/*
 * A press leaves the whole job to OverMaster, and does nothing without one.
 */
#include "game/ui/menus/ClearDataYesButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(ClearDataYesButton, Button) {}

void ClearDataYesButton::DoFunction() {
    if (om) om->ClearData();
}
