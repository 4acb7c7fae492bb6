#pragma once
// Still water with its surface at the marker's height.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterWaterLevel : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
