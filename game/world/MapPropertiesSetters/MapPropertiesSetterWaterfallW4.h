/*
 * Holds the opaque tint that DoFunction applies.
 */
#pragma once
// Pale blue waterfall effect.
#include "engine/core/Math.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterWaterfallW4 : public MapPropertiesSetter {
public:
    // Byte channels scaled to the range 0 to 1: 194 / 255.0f is about 0.761.
    static constexpr eng::Color WATERFALL_TINT{194 / 255.0f, 225 / 255.0f, 242 / 255.0f, 1};
    void DoFunction() override;
};
