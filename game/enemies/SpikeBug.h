#pragma once
// The spiked walker: hurts the ball on every touch. It walks toward the ball, stops and shoots
// its five spikes in a fan over its back; bare, any touch kills it, until the spikes grow back.
#include <array>

#include "engine/core/Math.h"
#include "game/enemies/Enemy.h"

class SpikeBug : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_PREATTACK = 1;
    static constexpr int ST_POSTATTACK = 2;
    static constexpr int ST_REGROWING = 3;

    static constexpr int SOUND_ATTACK = 3;
    static constexpr int PROJ_COUNT = 5;

    static constexpr int SPIKEBUG_WINDOW = 7;
    static constexpr float SPIKEBUG_FIRST_WALK = 1;
    static constexpr float SPIKEBUG_PREATTACK_TIME = 0.3f;
    static constexpr float SPIKEBUG_REGROW_TIME = 0.2f;
    static constexpr float SPIKEBUG_LIFT = 1;
    static constexpr float SPIKEBUG_HALF_HEIGHT = 9;
    static constexpr float SPIKEBUG_LAUNCH_DROP = -6;

    // [normal, hard]; it always reads the hard entries.
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> DELAY_POST_FIRE{};
    std::array<float, 2> WALK_TIME{};

    // The fan, in firing order: left, up-left, up, up-right, right.
    std::array<eng::Vector3, PROJ_COUNT> projAngleTable{};
    int state = ST_WALKING;
    float stateTimer = 0;

    SpikeBug();
    void Start() override;
    void Update() override;

private:
    void EndState();
};
