#pragma once
// A splash that rides the water surface, with its sound at the pitch it is given.
#include "engine/core/Ref.h"
#include "game/effects/Particle.h"

namespace eng {
class AudioSource;
}

class Splash : public Particle {
public:
    static constexpr float SPLASH_LIFE_BIG = 0.63f;
    static constexpr float SPLASH_LIFE_SMALL = 0.3f;
    static constexpr float SPLASH_RISE = 8;  // above the surface, per size

    int splashSize = 1;                      // 1: the big splash
    eng::Ref<eng::AudioSource> splashSound;  // default: the object's first sound source

    void Awake() override;
    void Reset(float pitch);
    void Update() override;
};
