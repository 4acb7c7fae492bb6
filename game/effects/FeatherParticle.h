#pragma once
// A feather: flies out, brakes, then swings from side to side as it drifts down.
#include "engine/core/Math.h"
#include "game/effects/Particle.h"

class FeatherParticle : public Particle {
public:
    static constexpr float FEATHER_LIFE = 2;
    static constexpr float FEATHER_FLIGHT = 0.1f;
    static constexpr float FEATHER_SWING_PULL = 200;
    static constexpr float FEATHER_SWING_OFFSET = 5;
    static constexpr float FEATHER_BRAKE = 10;

    float stopTimer = 0;
    eng::Vector3 basePos;  // the swing's centre
    float waggleTime = 0;  // the swing begins when stopTimer falls to this
    eng::Vector3 lockedVel;

    // Replaces the base reset entirely.
    void Reset() override;
    void Update() override;
};
