#pragma once
// The niche turret: sits in a wall niche facing away from the nearer wall and fires along its row
// when the ball comes within a band in front of it (a fan of three on hard), then blinks for 2 s
// before it can fire again. Any touch of the ball kills it.
#include <array>

#include "game/enemies/Enemy.h"

class Niche : public Enemy {
public:
    static constexpr int ST_READY = 0;
    static constexpr int ST_BLINKING = 1;

    static constexpr int NICHE_WINDOW = 7;
    static constexpr int NICHE_SORTING_ORDER = 31;
    static constexpr float NICHE_WALL_NEAR = 16;  // a wall closer than this makes a niche side
    static constexpr float NICHE_BOX = 18;

    // [normal, hard]
    std::array<float, 2> DELAY_BLINK{};
    std::array<int, 2> Y_RANGE{};
    std::array<int, 2> X_RANGE{};

    int state = ST_READY;
    float stateTimer = 0;

    Niche();
    void Start() override;
    void Update() override;
    void Die() override;
    // The ball is within the band in front of it.
    bool BallInSights() const;
};
