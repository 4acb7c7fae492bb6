#pragma once
// The tidal water overlay. It takes the place of the level's water object, so the level
// controller moves it with the water level and tide; in a rush it only rides the water object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameMaster;

class TidalWaterOverlay : public eng::Behaviour {
public:
    eng::Ref<GameMaster> gm;

    void Start() override;
};
