#pragma once
// Sweeps a recolourer through the aurora's blues and greens, one cycle every 4 s. Auroras side by
// side start out of phase by their x.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/RecolorRenderer.h"

namespace eng {
class SpriteRenderer;
}

class AuroraRecolor : public eng::Behaviour {
public:
    static constexpr float AURORA_PHASE_WIDTH = 256;
    static constexpr float AURORA_RATE = 0.5f;
    static constexpr float AURORA_PERIOD = 2;  // of the timer; the glow cycles in twice that

    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<RecolorRenderer> rRend;
    float timer = 0;

    void Start() override;
    void Update() override;
    void SetRecolorGradient(const RecolorRenderer::RecolorColor& recolorColor);
    void DisableRecolorGradient();
    // The palette at a brightness x from 0.25 to 1.
    static RecolorRenderer::RecolorColor AuroraPalette(float x);
};
