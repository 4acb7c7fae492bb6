/*
 * Start hides the button outside debug mode, and a press hands the state of the 1 key to
 * OverMaster, which does the unlocking.
 */
#include "game/ui/UnlockAllLevelsButton.h"

#include <SDL2/SDL_keycode.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(UnlockAllLevelsButton, Button) {}

void UnlockAllLevelsButton::Start() {
    Button::Start();
    // A missing om counts as debug mode off.
    if (!om || !om->debugMode) gameObject()->SetActive(false);
}

void UnlockAllLevelsButton::DoFunction() {
    if (om) om->UnlockAllLevels(eng::Input::GetKey(SDLK_1));
}
