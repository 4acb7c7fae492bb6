#pragma once
// A puff of air blown backwards from whoever faces along its x scale.
#include "engine/core/Math.h"
#include "game/effects/Particle.h"

class AirPuff : public Particle {
public:
    static constexpr float AIRPUFF_SPEED = 20;
    static constexpr float AIRPUFF_LIFE = 0.68f;

    void Reset() override;
    // The puff's tint.
    void SetColor(eng::Color c);
};
