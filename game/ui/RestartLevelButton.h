#pragma once
// Restarts the level at once, from the pause box or the results box.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class GameMaster;

class RestartLevelButton : public Button {
public:
    eng::Ref<GameMaster> gm;  // "GameMaster"

    void Start() override;
    void DoFunction() override;
};
