#pragma once
// Starts the boss rush (isBosses) or the mini-boss rush at its difficulty.
#include "game/ui/Button.h"

class BossRushButton : public Button {
public:
    int difficulty = 0;
    bool isBosses = false;

    void DoFunction() override;
};
