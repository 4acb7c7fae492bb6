#pragma once
// Sits, crouches, faces the ball and jumps. Sitting it hurts the ball from every side but below;
// in the air only from above. On hard its jumps cycle through three heights.
#include <array>

#include "game/enemies/Enemy.h"

class Toadle : public Enemy {
public:
    static constexpr int SOUND_BOUNCE = 3;
    static constexpr int ST_SIT = 0;
    static constexpr int ST_PREJUMP = 1;
    static constexpr int ST_JUMP = 2;

    static constexpr int TOADLE_WINDOW = 7;
    static constexpr float TOADLE_SIT_CONE = 270;  // all but a quarter below
    static constexpr float TOADLE_JUMP_CONE = 90;  // only from above
    static constexpr float TOADLE_HALF_WIDTH = 5;  // its feet are narrower than its body
    static constexpr int TOADLE_JUMP_STEPS = 3;    // hard: high, middle, low

    // [normal, hard]
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> SPEED_JUMP{};
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> FIRST_SIT_TIME{};
    std::array<float, 2> CROUCH_TIME{};
    std::array<float, 2> SIT_TIME{};

    float stateTimer = 0;
    int state = ST_SIT;
    int jumpHeight = TOADLE_JUMP_STEPS;  // the height step of the next jump on hard

    Toadle();
    void Start() override;
    void Update() override;

private:
    void EndState();
    void Jump();
};
