#pragma once
// The web effect takes its bubble look.
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterBubbleEffect : public MapPropertiesSetter {
public:
    void DoFunction() override;
};
