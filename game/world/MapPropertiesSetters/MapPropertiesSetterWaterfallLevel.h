#pragma once
// The level has waterfalls for the ball to ride.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterWaterfallLevel : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
