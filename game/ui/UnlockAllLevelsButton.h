#pragma once
// Developer mode only: opens every level on the map; with the 1 key held, also every gem and
// all treasures but the last.
#include "game/ui/Button.h"

class UnlockAllLevelsButton : public Button {
public:
    void Start() override;
    void DoFunction() override;
};
