#pragma once
// The green hammer lizard stands on its spot, turns to the ball while it waits, and throws one
// hammer every 0.8 s while the ball stays on the side it faces. Any touch kills it.
#include <array>

#include "game/enemies/Enemy.h"

class HammerLizardGreen : public Enemy {
public:
    static constexpr int ST_CHARGING = 0;  // waiting
    static constexpr int ST_THROWING = 1;
    static constexpr int ST_TURNING = 2;

    static constexpr int HAMMERLIZARDGREEN_WINDOW = 15;
    static constexpr float HAMMERLIZARDGREEN_LIFT = 3;
    static constexpr float HAMMERLIZARDGREEN_FIRST_WAIT = 0.1f;
    static constexpr float HAMMERLIZARDGREEN_WINDUP_TIME = 0.3f;
    static constexpr float HAMMERLIZARDGREEN_TURN_TIME = 0.2f;
    static constexpr float HAMMERLIZARDGREEN_WAIT_AFTER_TURN = 0.1f;
    static constexpr float HAMMERLIZARDGREEN_LAUNCH_DROP = -4;

    // [normal, hard]
    std::array<float, 2> SHOT_TIME{};

    int state = ST_CHARGING;
    float stateTimer = 0;

    HammerLizardGreen();
    void Start() override;
    void Update() override;
};
