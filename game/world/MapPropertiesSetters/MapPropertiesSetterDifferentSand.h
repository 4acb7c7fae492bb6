#pragma once
// The abyss's pale sand: another sprite for the sand effect and a matching dust colour on the ball.
#include <string>

#include "engine/core/Math.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

class MapPropertiesSetterDifferentSand : public MapPropertiesSetter {
public:
    static constexpr eng::Color SAND_COLOR{0.6313f, 0.8745f, 0.8605f, 0.5f};
    std::string abyssSand;  // sprite name

    void DoFunction() override;
};
