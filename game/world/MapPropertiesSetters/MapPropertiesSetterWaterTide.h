#pragma once
// A tide that swings between the still water's level and the marker's height.
#include "engine/core/Ref.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterWaterTide : public MapPropertiesSetter {
public:
    eng::Ref<eng::GameObject> tidalWaterOverlay;  // drawn over tidal water; outlives the marker

    void DoFunction() override;
};
