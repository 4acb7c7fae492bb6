/*
 * Turns a press into either play on the world map or the Tutorial menu. Slot and difficulty are
 * checked before anything is written to the OverMaster, and both are set before a game is loaded
 * or created.
 */
#include "game/ui/menus/StartGameButton.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/state/DataMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/SaveKeys.h"
#include "game/ui/MenuMaster.h"

GLANCE_COMPONENT(StartGameButton, Button) {
    r.Field("difficulty", &StartGameButton::difficulty).Field("saveslot", &StartGameButton::saveslot);
}

void StartGameButton::DoFunction() {
    if (!om) return;
    if (saveslot < 0 || saveslot > OverMaster::SPEEDRUN_SLOT || difficulty < OverMaster::DIF_NORMAL ||
        difficulty > OverMaster::DIF_SEVERE) {
        eng::Log::Warning("StartGameButton: no slot " + std::to_string(saveslot) + " at difficulty " +
                          std::to_string(difficulty) + "; press ignored");
        // The press leads nowhere, so the UI is left enabled.
        om->uiDisabled = false;
        return;
    }
    om->currentSaveSlot = saveslot;
    om->SetDifficulty(difficulty);
    // Slot 2 at severe goes straight on; at normal it does so only with its Game-Started key.
    if (difficulty != OverMaster::DIF_NORMAL || DataMaster::HasKey(SaveKeys::Slot(saveslot, "Game-Started"))) {
        if (DataMaster::HasKey(SaveKeys::PlayerInfo(saveslot, "SaveExists")))
            om->LoadSavedData();
        else
            om->InitNewGame();
        om->GoToMap();
        return;
    }
    om->uiDisabled = false;
    if (mm) mm->GoToMenu(MenuMaster::Menu::Tutorial);
}
