#pragma once
// The Doubloon's top half, hidden until the split. A surviving top bounces away from the ball,
// every third bounce high, firing as it goes.
#include <array>

#include "game/enemies/Enemy.h"

class DoubloonTop : public Enemy {
public:
    static constexpr int SOUND_BOUNCE = 3;
    static constexpr int DOUBLOONTOP_WINDOW = 7;
    static constexpr float DOUBLOONTOP_HIGH_BOUNCE = 1.75f;
    static constexpr float DOUBLOONTOP_WALL_PROBE = 8;
    static constexpr float DOUBLOONTOP_AIR_GAP = 8;  // higher than this over the ground, walls turn it

    // [normal, hard]
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> SPEED_JUMP{};
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> ATTACK_TIME{};

    int bounceCount = 2;
    float stateTimer = 0;  // to the next shot
    bool inWall = false;

    DoubloonTop();
    void Start() override;
    void Update() override;

    void StartBouncing();
    // Inside a wall it passes through the map until it is free.
    void CheckIfStuckInWall();
    // For the level data: lets go of its contents.
    void RemoveContents();
    void DoBounce();
};
