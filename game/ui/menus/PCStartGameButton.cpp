/*
 * Registers the links to the window and the delete button; the button's behaviour is inherited
 * from StartGameButton.
 */
#include "game/ui/menus/PCStartGameButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/menus/DeleteSaveButton.h"
#include "game/ui/menus/SaveWindow.h"

GLANCE_COMPONENT(PCStartGameButton, StartGameButton) {
    r.Field("saveWindow", &PCStartGameButton::saveWindow).Field("dsyl", &PCStartGameButton::dsyl);
}
