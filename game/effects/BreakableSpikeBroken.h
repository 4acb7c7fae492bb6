#pragma once
// Debris of a broken spike, flung away from whatever broke it: the lantern when there is one,
// else the ball. Switched on once by its spike; it resets itself then.
#include "engine/core/Ref.h"
#include "game/effects/Particle.h"

class BreakableSpikeBroken : public Particle {
public:
    static constexpr float SPIKE_DEBRIS_FALL = 300;
    static constexpr float SPIKE_DEBRIS_LIFE = 2;
    static constexpr float SPIKE_DEBRIS_SPEED = 10;

    eng::Ref<eng::GameObject> ball;
    eng::Ref<eng::GameObject> vidavazezazud;

    void Awake() override;
    void Reset(OwnReset = {});
};
