#pragma once
// A boss room: passing the right edge does not end the level.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterBossRoom : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
