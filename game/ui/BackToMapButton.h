#pragma once
// Leaves the level for the map, or out of a rush or a finished speedrun (then it shows face 1).
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class GameMaster;

class BackToMapButton : public Button {
public:
    static constexpr int BACK_TO_MAP_FACE_LEAVE = 1;  // "leave" rather than "map"

    eng::Ref<GameMaster> gm;  // "GameMaster"

    void Start() override;
    void DoFunction() override;
};
