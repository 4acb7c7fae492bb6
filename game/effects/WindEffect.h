#pragma once
// A wind streak: stretches with the wind's strength over its life and is carried at twice the
// wind's speed.
#include "game/effects/Particle.h"

class WindEffect : public Particle {
public:
    static constexpr float DTIME = 1.0f;
    static constexpr float WIND_EFFECT_EASE = 10;

    float MAX_LENGTH = 32;  // follows the wind's speed
    float xSize = 0;

    void Reset(OwnReset = {});
    void Update() override;
};
