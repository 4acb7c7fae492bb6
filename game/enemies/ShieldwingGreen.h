#pragma once
// The green Shieldwing sweeps from side to side with a bob instead of circling, and carries its
// shield forward along its flight: the cone always points the way it flies.
#include "game/enemies/Shieldwing.h"

class ShieldwingGreen : public Shieldwing {
public:
    static constexpr float SWEEP_WIDTH = 4, BOB_HEIGHT = 1.5f;  // times RADIUS_FLY
    static constexpr float BOBS_PER_SWEEP = 6;
    static constexpr float PHASE_RATE = 0.5f;  // of SPEED_FLY

    void Start() override;
    void DoLogic() override;
};
