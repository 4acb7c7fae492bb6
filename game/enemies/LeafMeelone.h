#pragma once
// A small leaf creature with a rustling step: walks, stops to face the ball, fires one shot and
// walks on. Two hit points; it may enter the level falling.
#include <array>

#include "game/enemies/Enemy.h"

class LeafMeelone : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int SOUND_WALK = 3;
    static constexpr int SOUND_SQUEAK = 4;

    static constexpr int LEAFMEELONE_WINDOW = 7;
    static constexpr float LEAFMEELONE_RUSTLE_RANGE = 256;
    static constexpr float LEAFMEELONE_STOP_TIME = 0.25f;
    static constexpr float LEAFMEELONE_HIT_DELAY = 0.2f;
    static constexpr float LEAFMEELONE_FALL = 250;
    static constexpr float LEAFMEELONE_SENSING_HALF_WIDTH = 8;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SHOT_RATE{};

    int state = ST_WALKING;
    float stateTimer = 0;
    bool falling = false;  // placed in the air; cleared when it lands

    LeafMeelone();
    void Start() override;
    void TakeDamage() override;
    void Die() override;
    void Update() override;

    // The base's test, after which the ground is sensed at its own half-width of 8.
    bool CheckIfTrapped();

};
