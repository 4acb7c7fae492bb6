#pragma once
// Starts a speedrun at its difficulty: a new game in the speedrun slot, clocks reset.
#include "game/ui/Button.h"

class SpeedrunButton : public Button {
public:
    int difficulty = 0;

    void DoFunction() override;
};
