#pragma once
// The web effect takes its ice look.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterIceEffect : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
