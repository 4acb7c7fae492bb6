#pragma once
// The level has water but no overlay drawn over it.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterHideWater : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
