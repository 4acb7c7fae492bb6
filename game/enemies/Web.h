#pragma once
// A spider web stretched in a corner: touching it webs the ball, hurts it and sends it down and
// away from the wall. A ball it kills shows the web death. It is not an enemy to beat.
#include "game/enemies/Enemy.h"

class Web : public Enemy {
public:
    static constexpr float WEB_WALL_NEAR = 16;      // a wall this close is the one it hangs from
    static constexpr float WEB_REBOUND_SPEED = 25;  // down and away from the wall
    static constexpr float WEB_PUSH_OUT = 1;

    void Start() override;
    void OnHit() override;
};
