#pragma once
// Bounces without pause, every third bounce higher, and flips its spikes between its top and its
// underside at each bounce: the side that hurts the ball alternates.
#include <array>

#include "game/enemies/Enemy.h"

class Bladebug : public Enemy {
public:
    static constexpr int SOUND_BOUNCE = 3;
    static constexpr int BLADEBUG_WINDOW = 7;
    static constexpr int BLADEBUG_HIGH_EVERY = 3;      // the third bounce is a high one
    static constexpr float BLADEBUG_HIGH_JUMP = 1.5f;  // times the plain jump speed
    static constexpr float BLADEBUG_AIRBORNE = 8;      // ground further than this: off the floor

    // [normal, hard]
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> SPEED_JUMP{};
    std::array<float, 2> SPEED_WALK{};

    int bounceCount = 0;
    bool spikesUp = false;

    Bladebug();
    void Start() override;
    void Update() override;
    void DoBounce();
};
