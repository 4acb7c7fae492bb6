#pragma once
// A brief orb flash where a hit lands.
#include "game/effects/Particle.h"

class ImpactOrb : public Particle {
public:
    static constexpr float IMPACT_ORB_LIFE = 0.07f;

    void Reset(OwnReset = {});
};
