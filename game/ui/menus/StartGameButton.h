#pragma once
// Begins play on a save slot at a difficulty: the slot's game, loaded or new, on the world map.
// A never-started slot on normal first asks whether the player has played before.
#include "game/ui/Button.h"

class StartGameButton : public Button {
public:
    int difficulty = 0;
    int saveslot = 0;

    void DoFunction() override;
};
