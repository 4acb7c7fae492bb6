/*
 * Registers difButtons as a field; the button's behaviour is inherited from DeleteSaveButton.
 */
#include "game/ui/menus/PCDeleteSaveButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/menus/PCStartGameButton.h"

GLANCE_COMPONENT(PCDeleteSaveButton, DeleteSaveButton) { r.Field("difButtons", &PCDeleteSaveButton::difButtons); }
