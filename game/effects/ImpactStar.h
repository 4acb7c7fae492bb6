#pragma once
// A star thrown out of a hit, blinking between two palettes frame by frame: yellow and green, or
// yellow and the red damage flash. Keeps real time, so hit-stun does not hold it.
#include "engine/core/Ref.h"
#include "game/effects/Particle.h"
#include "game/level/RecolorRenderer.h"

class ImpactStar : public Particle {
public:
    static constexpr float IMPACT_STAR_LIFE = 0.245f;
    static constexpr int IMPACT_STAR_SPEED = 150;
    static constexpr float IMPACT_STAR_SLOW_SQR = 5000;  // slower stars get twice the speed

    eng::Ref<RecolorRenderer> rRend;
    bool isDamageStar = false;  // set by the spawner before the reset
    RecolorRenderer::RecolorColor colors[2];

    void Awake() override;
    void Reset() override;
    void Update() override;

private:
    bool colorsMade = false;
};
