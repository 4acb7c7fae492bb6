#pragma once
// The spark of a hit that hurts nobody. Keeps real time, so hit-stun does not hold it.
#include "game/effects/Particle.h"

class NeutralImpactEffect : public Particle {
public:
    static constexpr float NEUTRAL_IMPACT_LIFE = 0.245f;

    void Awake() override;
    void Reset(OwnReset = {});
};
