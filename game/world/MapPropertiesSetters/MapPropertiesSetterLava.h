#pragma once
// Lava glows through the level's layer animation.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterLava : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
