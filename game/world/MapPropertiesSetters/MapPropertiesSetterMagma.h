#pragma once
// A magma level: the water becomes magma, with its rising bubbles and the lava glow.
#include <string>

#include "engine/core/Ref.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterMagma : public MapPropertiesSetter {
public:
    std::string magmaSprite;              // replaces the water surface
    eng::Ref<eng::GameObject> bubbleBar;  // a child that stays when the marker switches off

    void DoFunction() override;
};
