#pragma once
// A slow, tough leaf creature (five hit points). It walks, stops to turn at ledges and walls, and
// at the end of each walk, facing the ball, fires: one shot on normal, a volley of three on hard.
// Its rustle grows louder as the ball comes near; at death it bursts into leaves.
#include <array>

#include "game/enemies/Enemy.h"

class Mulchy : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int ST_TURNING = 2;               // turn animation before the flip at a ledge
    static constexpr int ST_FINISHTURN = 3;            // after the flip
    static constexpr int ST_TURNINGTOFIRE = 4;         // turn animation before facing the ball
    static constexpr int ST_FINISHTURNINGTOFIRE = 5;   // after facing the ball
    static constexpr int SOUND_WALK = 3;

    static constexpr int MULCHY_WINDOW = 23;
    static constexpr float MULCHY_RUSTLE_RANGE = 256;
    static constexpr float MULCHY_CHARGE_TIME = 0.5f;
    static constexpr float MULCHY_VOLLEY_CHARGE_TIME = 0.3f;
    static constexpr float MULCHY_TURN_TIME = 0.1f;
    static constexpr float MULCHY_HIT_DELAY = 0.2f;
    static constexpr float MULCHY_BALL_BELOW = 24;  // on normal, a ball this far below slows its shots
    static constexpr int MULCHY_LEAVES = 20;
    static constexpr float MULCHY_LEAVES_ABOVE = 16;
    static constexpr float MULCHY_DEATH_HOP = 70;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SHOT_RATE{};
    std::array<int, 2> COUNT_ATTACK{};

    int atkCount = 0;
    int state = ST_WALKING;
    float stateTimer = 0;

    Mulchy();
    void Start() override;
    void TakeDamage() override;
    void Die() override;
    void Update() override;

    void GoToState(int st);

private:
    bool ChargeIfFacingBall();
    void FaceBallAndLookAgain();
};
