#pragma once
// Marks its own tile as inside a waterfall; one marker per tile.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterWaterfallOverlay : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
