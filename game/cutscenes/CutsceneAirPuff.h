#pragma once
// A puff of air in a story scene: drifts backwards from the way its x scale faces for 0.68 s,
// then switches itself off. Used once.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CutsceneAirPuff : public eng::Behaviour {
public:
    static constexpr float PUFF_SPEED = 20;
    static constexpr float PUFF_LIFE = 0.68f;

    float dTime = 0;
    eng::Vector3 vel;

    void Start() override;
    void Update() override;
};
