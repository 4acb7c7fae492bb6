#pragma once
// Closes the pause menu from inside the pause box: the same path as touching the HUD's pause
// button while paused, so the dimmer goes with it.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class GameMaster;

class ResumeButton : public Button {
public:
    eng::Ref<GameMaster> gm;  // "GameMaster"

    void Start() override;
    void DoFunction() override;
};
