#pragma once
// A piece of rubble of the Colossus fight, flung out from where the blow landed.
#include "engine/core/Math.h"
#include "game/effects/Particle.h"

class ColossusRubble : public Particle {
public:
    static constexpr float RUBBLE_LIFE = 2;
    static constexpr float RUBBLE_SPREAD = 2;
    static constexpr float RUBBLE_LIFT_MIN = 25;
    static constexpr float RUBBLE_LIFT_MAX = 150;

    void Reset(eng::Vector3 center);
};
