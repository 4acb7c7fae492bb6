#pragma once
// A steady wind: a marker at height 72 is calm, one unit of speed per unit above (to the right)
// or below (to the left).
#include "engine/core/Ref.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterWindLevel : public MapPropertiesSetter {
public:
    static constexpr float WIND_CALM_HEIGHT = 72;
    eng::Ref<eng::GameObject> windEffect;  // the wind streaks; outlive the marker

    void DoFunction() override;
};
