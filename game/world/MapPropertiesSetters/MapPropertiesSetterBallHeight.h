#pragma once
// Starts the ball at the marker's height.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterBallHeight : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
