#pragma once
// A particle that bounces once off solid ground of the tile grid, losing half its speed.
#include "engine/core/Ref.h"
#include "game/effects/Particle.h"

class MapContainer;

class BouncingParticle : public Particle {
public:
    static constexpr float BOUNCE_FACTOR = -0.5f;

    eng::Ref<MapContainer> mapC;
    // Never cleared here: a subclass that reuses its particles clears it in its own reset.
    bool bounced = false;

    void Awake() override;
    void Update() override;
    virtual void OnBounce() {}
};
