#pragma once
// Foliage stirs up leaves.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterLeafTerrain : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
