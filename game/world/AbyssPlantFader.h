#pragma once
// A plant of the abyss that fades in and out, in steps of a tenth between 0.3 and 0.9 alpha.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

class AbyssPlantFader : public eng::Behaviour {
public:
    float timer = 0;  // the phase
    eng::Ref<eng::SpriteRenderer> rend;

    void Start() override;
    void Update() override;
    // The alpha for a phase.
    static float AlphaAt(float phase);

private:
    void Apply();
};
