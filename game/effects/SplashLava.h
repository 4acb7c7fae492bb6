#pragma once
// A splash of lava, thrown up by the lava salamander.
#include "game/effects/Particle.h"

class SplashLava : public Particle {
public:
    static constexpr float SPLASH_LAVA_LIFE = 1;

    int splashSize = 1;  // level data; the splash does not read it

    void Reset(OwnReset = {});
};
