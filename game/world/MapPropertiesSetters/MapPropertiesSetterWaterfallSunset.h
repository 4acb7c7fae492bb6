/*
 * Holds the opaque orange tint that DoFunction applies.
 */
#pragma once
// Sunset colours on the waterfall effect.
#include "engine/core/Math.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterWaterfallSunset : public MapPropertiesSetter {
public:
    // Byte channels scaled to the range 0 to 1: 253 / 255.0f is about 0.992.
    static constexpr eng::Color WATERFALL_TINT{253 / 255.0f, 189 / 255.0f, 77 / 255.0f, 1};
    void DoFunction() override;
};
