#pragma once
// A wind that swings both ways, from calm.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterBidirectionalWindLevel : public MapPropertiesSetter {
public:
    static constexpr float WIND_VEL_MAX = 96;
    void DoFunction() override;
};
