#pragma once
// The smallest complete enemy: walks its floor, turns back at ledges and walls, and at the end of
// each walk, facing the ball, charges a moment and fires one shot. Any touch of the ball kills it.
#include <array>

#include "game/enemies/Enemy.h"

class Waddler : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int ST_FIRING = 2;

    static constexpr int WADDLER_WINDOW = 7;
    static constexpr float WADDLER_TURN_TIME = 0.1f;
    static constexpr float WADDLER_SHOOT_TIME = 0.5f;
    static constexpr float WADDLER_FIRST_WALK_CUT = 1;  // the first walk is this much shorter
    static constexpr float WADDLER_LAUNCH_DROP = -4;    // shots leave below the centre

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> CHARGE_TIME{};
    std::array<float, 2> WALK_TIME{};

    int state = ST_WALKING;
    float stateTimer = 0;

    Waddler();
    void Start() override;
    void Update() override;

private:
    // The transition out of the current state, once its timer has run out.
    void EndState();
};
